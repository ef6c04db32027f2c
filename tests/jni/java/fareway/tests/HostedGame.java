package fareway.tests;

import fareway.host.Game;
import fareway.host.GameHost;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** One game in this JVM for a test: its events as lines, and checks that fail loudly. */
final class HostedGame implements AutoCloseable {
  final List<String> events = Collections.synchronizedList(new ArrayList<>());

  static void load(String[] args) {
    if (args.length != 1) throw new IllegalArgumentException("usage: TEST path/to/libfareway_jni.so");
    Game.load(args[0]);
  }

  HostedGame(Object host, String language, String... args) {
    check(Game.start(host, events::add, null, language, args) == 0, "the game starts");
  }

  int run(String script) { return Game.run(script); }

  @Override
  public void close() { Game.stop(); }

  List<String> matching(String... parts) {
    List<String> out = new ArrayList<>();
    synchronized (events) {
      for (String e : events) {
        boolean all = true;
        for (String p : parts) all &= e.contains(p);
        if (all) out.add(e);
      }
    }
    return out;
  }

  int count(String... parts) { return matching(parts).size(); }

  /** The commands of the "send" events, as "name parameter". */
  List<String> sent() {
    Pattern send = Pattern.compile("\"ev\":\"send\".*\"name\":\"(.*)\",\"param\":\"(.*)\"}");
    List<String> out = new ArrayList<>();
    for (String e : matching("\"ev\":\"send\"")) {
      Matcher m = send.matcher(e);
      check(m.find(), "a send event reads as such: " + e);
      out.add(m.group(1) + " " + m.group(2));
    }
    return out;
  }

  void expectNoErrors() {
    List<String> errors = matching("\"level\":\"error\"");
    errors.addAll(matching("\"ev\":\"error\""));
    check(errors.isEmpty(), "no error lines, got " + errors);
  }

  static void check(boolean ok, String what) {
    if (!ok) throw new AssertionError(what);
  }

  static void equal(Object expected, Object actual, String what) {
    if (!expected.equals(actual)) throw new AssertionError(what + ": expected " + expected + ", got " + actual);
  }

  /** Keeps the event lines. */
  static final class Listener implements Game.Events {
    final List<String> lines = Collections.synchronizedList(new ArrayList<>());

    @Override
    public void onEvent(String line) { lines.add(line); }
  }

  /** Records every command and answers like a quiet host: channel and pictures only. */
  static class RecordingHost extends GameHost {
    final List<String> commands = Collections.synchronizedList(new ArrayList<>());
    final String channel;

    RecordingHost(String channel) { this.channel = channel; }

    @Override
    protected void onCommand(String name, String parameter) {
      commands.add(name + " " + parameter);
      if (name.equals("onChannelInfo")) callChannel(channel);
      if (name.equals("CustomizeImg")) callImgArr(parameter + "_NVO_");
    }

    long count(String command) {
      synchronized (commands) {
        return commands.stream().filter(command::equals).count();
      }
    }
  }
}
