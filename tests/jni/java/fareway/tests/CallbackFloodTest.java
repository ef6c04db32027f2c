package fareway.tests;

import static fareway.tests.HostedGame.check;
import static fareway.tests.HostedGame.equal;

import fareway.host.Game;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** 100,000 callbacks from four Java threads while the game runs: none lost, each thread's order kept. */
public final class CallbackFloodTest {
  static final int THREADS = 4;
  static final int PER_THREAD = 25_000;

  public static void main(String[] args) throws Exception {
    HostedGame.load(args);
    try (var game = new HostedGame(new HostedGame.RecordingHost(""), "en")) {
      equal(0, game.run("wait 5"), "launch");
      game.events.clear();

      CountDownLatch go = new CountDownLatch(1);
      List<Thread> senders = new ArrayList<>();
      for (int t = 0; t < THREADS; t++) {
        final int id = t;
        Thread s = new Thread(() -> {
          try {
            go.await();
          } catch (InterruptedException e) {
            return;
          }
          for (int i = 0; i < PER_THREAD; i++)
            Game.sendMessage(Game.RECEIVER, "callAbPath", "[\"" + id + ":" + i + "\"]");
        }, "host-" + t);
        s.start();
        senders.add(s);
      }
      go.countDown();
      // The main thread keeps playing frames while the callbacks pour in.
      while (senders.stream().anyMatch(Thread::isAlive)) Game.frames(1);
      for (Thread s : senders) s.join();
      Game.frames(1);

      Pattern arg = Pattern.compile("\"name\":\"callAbPath\",\"arg\":\"\\[\\\\\"(\\d+):(\\d+)\\\\\"]\"");
      int[] next = new int[THREADS];
      int total = 0;
      for (String e : game.matching("\"ev\":\"callback\"")) {
        Matcher m = arg.matcher(e);
        check(m.find(), "a flood callback: " + e);
        int id = Integer.parseInt(m.group(1));
        int i = Integer.parseInt(m.group(2));
        equal(next[id], i, "thread " + id + "'s next callback");
        next[id]++;
        total++;
      }
      equal(THREADS * PER_THREAD, total, "callbacks delivered");
      game.expectNoErrors();
    }
    System.out.println("100,000 callbacks from four threads: ok");
  }
}
