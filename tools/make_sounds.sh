#!/usr/bin/env bash
# Makes the game's sounds (assets/Sounds/*.wav) with sox and espeak-ng:
#   apt-get install sox espeak-ng
# Effects end within one second: the audio player cuts every effect at 1 s.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/assets/Sounds"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=22050
fmt=(-r $rate -c 1 -b 16)

note() {  # note NAME FREQ SECONDS [extra synth args...]
  local name=$1 freq=$2 len=$3
  shift 3
  sox -n "${fmt[@]}" "$tmp/$name.wav" synth "$len" "$@" "$freq" fade q 0.005 "$len" 0.05
}

# Button: a short soft click-pop.
sox -n "${fmt[@]}" "$tmp/a.wav" synth 0.06 sine 880 fade q 0.002 0.06 0.04
sox -n "${fmt[@]}" "$tmp/b.wav" synth 0.05 sine 1320 fade q 0.002 0.05 0.04
sox "$tmp/a.wav" "$tmp/b.wav" "${fmt[@]}" "$out/Button.wav" gain -3

# FDBtn: a bright pluck for tapping a lucky bag.
sox -n "${fmt[@]}" "$out/FDBtn.wav" synth 0.25 pluck 1046.5 fade q 0.003 0.25 0.2 gain -2

# Win: a rising arpeggio C-E-G-C, 0.8 s in all.
for f in 523.25 659.25 783.99 1046.5; do note "w$f" "$f" 0.2 triangle; done
sox "$tmp/w523.25.wav" "$tmp/w659.25.wav" "$tmp/w783.99.wav" "$tmp/w1046.5.wav" "${fmt[@]}" "$out/Win.wav" gain -3

# Lost: a falling pair, 0.8 s.
note l1 392 0.35 square
note l2 261.63 0.45 square
sox "$tmp/l1.wav" "$tmp/l2.wav" "${fmt[@]}" "$out/Lost.wav" lowpass 2000 gain -9

# BGM: a relaxed 16-bar loop, bass and a two-note melody over C-Am-F-G.
bar=0
parts=()
for chord in "130.81 261.63 329.63" "110.00 220.00 261.63" "87.31 174.61 220.00" "98.00 196.00 246.94"; do
  for rep in 1 2 3 4; do
    set -- $chord
    sox -n "${fmt[@]}" "$tmp/bass$bar.wav" synth 1.0 triangle "$1" fade q 0.01 1.0 0.2 gain -8
    sox -n "${fmt[@]}" "$tmp/m1_$bar.wav" synth 0.5 sine "$2" fade q 0.01 0.5 0.15 gain -12
    if ((rep % 2)); then m2=$3; else m2=$2; fi
    sox -n "${fmt[@]}" "$tmp/m2_$bar.wav" synth 0.5 sine "$m2" fade q 0.01 0.5 0.15 gain -12
    sox "$tmp/m1_$bar.wav" "$tmp/m2_$bar.wav" "${fmt[@]}" "$tmp/mel$bar.wav"
    sox -m "$tmp/bass$bar.wav" "$tmp/mel$bar.wav" "${fmt[@]}" "$tmp/bar$bar.wav"
    parts+=("$tmp/bar$bar.wav")
    bar=$((bar + 1))
  done
done
sox "${parts[@]}" "${fmt[@]}" "$out/BGM.wav" gain -n -6

# Voice lines: a passenger's short phrases (the voice chain picks among them).
i=0
for line in "Hello, driver!" "Let's go!" "Thank you!" "Nice driving!"; do
  espeak-ng -v en-us+f3 -s 150 -w "$tmp/v$i.raw.wav" "$line"
  sox "$tmp/v$i.raw.wav" "${fmt[@]}" "$out/Voice$i.wav" gain -n -3
  i=$((i + 1))
done
echo "sounds written to $out"

# The ride: engine hum loops at three pitches (the car cross-fades them by speed), a
# car door, the fare's coin, a tyre squeal and a collision thump (the car sets its
# loudness by the impact).
engine_loop() {  # engine_loop NAME FREQ OCTAVE: one second of a rough hum, seamless
  sox -n "${fmt[@]}" "$tmp/e1.wav" synth 1.0 sawtooth "$2" gain -10
  sox -n "${fmt[@]}" "$tmp/e2.wav" synth 1.0 square "$3" gain -20
  sox -n "${fmt[@]}" "$tmp/e3.wav" synth 1.0 brownnoise tremolo "$2" 90 gain -14
  sox -m "$tmp/e1.wav" "$tmp/e2.wav" "$tmp/e3.wav" "${fmt[@]}" "$out/$1.wav" lowpass 900 gain -n -8
}
engine_loop EngineLow 40 80
engine_loop EngineMid 60 120
engine_loop EngineHigh 90 180
sox -n "${fmt[@]}" "$tmp/d1.wav" synth 0.04 whitenoise gain -10 highpass 2000 fade q 0.001 0.04 0.03
sox -n "${fmt[@]}" "$tmp/d2.wav" synth 0.22 brownnoise lowpass 300 fade q 0.005 0.22 0.18 gain -2
sox -n "${fmt[@]}" "$tmp/d3.wav" synth 0.22 sine 70 fade q 0.005 0.22 0.18 gain -6
sox -m "$tmp/d2.wav" "$tmp/d3.wav" "${fmt[@]}" "$tmp/d23.wav"
sox "$tmp/d1.wav" "$tmp/d23.wav" "${fmt[@]}" "$out/Door.wav" gain -n -3
note c1 1318.5 0.12 sine
note c2 1975.5 0.35 sine
sox "$tmp/c1.wav" "$tmp/c2.wav" "${fmt[@]}" "$out/Coin.wav" gain -n -4
sox -n "${fmt[@]}" "$out/TyreSqueal.wav" synth 0.8 sine 1900 sine 2350 tremolo 23 40 bandpass 2100 600 \
  fade q 0.06 0.8 0.25 gain -n -8
sox -n "${fmt[@]}" "$tmp/t1.wav" synth 0.35 sine 55 fade q 0.002 0.35 0.3 gain -1
sox -n "${fmt[@]}" "$tmp/t2.wav" synth 0.12 brownnoise fade q 0.001 0.12 0.1 gain -6
sox -m "$tmp/t1.wav" "$tmp/t2.wav" "${fmt[@]}" "$out/Thump.wav" lowpass 600 gain -n -1
echo "ride sounds written to $out"
