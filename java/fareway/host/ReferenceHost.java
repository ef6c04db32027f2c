package fareway.host;

import java.io.BufferedOutputStream;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * A host that answers like the game's built-in one: the channel request with the
 * configuration (none by default), pictures with the game's own, rewarded videos with
 * success after a delay (from a timer thread, as a phone's ad layer would), the policy
 * text, an empty bundle list. Placements, alerts and vibrations are only noted.
 *
 * <p>Run as {@code java -jar fareway-host.jar --library libfareway_jni.so [--script FILE]
 * [--data-dir DIR] [--lang en|zh] [--seed N] [--clock T] [--fps N] [--assets-dir DIR]}:
 * plays the script (the demo without one) and prints the game's events as JSON lines.
 */
public class ReferenceHost extends GameHost implements AutoCloseable {
  public static final String POLICY_TEXT =
      "Fareway keeps your progress on this device only. It collects no personal data and shares nothing.";

  private final String channel;
  private final long videoDelayMillis;
  private final ScheduledExecutorService timer = Executors.newSingleThreadScheduledExecutor(r -> {
    Thread t = new Thread(r, "fareway-host-timer");
    t.setDaemon(true);
    return t;
  });
  private volatile boolean quitRequested;

  public ReferenceHost() { this("", 500); }

  public ReferenceHost(String channel, long videoDelayMillis) {
    this.channel = channel;
    this.videoDelayMillis = videoDelayMillis;
  }

  public boolean quitRequested() { return quitRequested; }

  @Override
  protected void onCommand(String name, String parameter) {
    switch (name) {
      case "onChannelInfo" -> callChannel(channel);
      case "CustomizeImg" -> callImgArr(parameter + "_NVO_");
      case "ADShowVideo", "TestADShowVideo" ->
          timer.schedule(() -> callMsg("success"), videoDelayMillis, TimeUnit.MILLISECONDS);
      case "YinSiZhengCeVal" -> callYSVal(POLICY_TEXT);
      case "onAbPath" -> callAbPath("[]");
      case "ADShowQuit" -> quitRequested = true;
      default -> {}  // placements, alerts, vibrations, reports: the host's own business
    }
  }

  /** Stops the timer; a video still playing is never answered. */
  @Override
  public void close() {
    timer.shutdownNow();
    try {
      timer.awaitTermination(5, TimeUnit.SECONDS);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  public static void main(String[] argv) throws IOException {
    String library = null;
    String script = null;
    String dataDir = null;
    String lang = "en";
    List<String> gameArgs = new ArrayList<>();
    for (int i = 0; i < argv.length; i++) {
      String a = argv[i];
      if (i + 1 >= argv.length) usage(a + " wants a value");
      String v = argv[++i];
      switch (a) {
        case "--library" -> library = v;
        case "--script" -> script = v;
        case "--data-dir" -> dataDir = v;
        case "--lang" -> lang = v;
        case "--seed", "--clock", "--fps", "--assets-dir" -> { gameArgs.add(a); gameArgs.add(v); }
        default -> usage("unknown argument " + a);
      }
    }
    Game.load(library);
    String text = script == null ? Game.demoScript() : Files.readString(Path.of(script), StandardCharsets.UTF_8);

    PrintStream out = new PrintStream(new BufferedOutputStream(new FileOutputStream(FileDescriptor.out)), false,
                                      StandardCharsets.UTF_8);
    int code;
    try (ReferenceHost host = new ReferenceHost()) {
      code = Game.start(host, out::println, dataDir, lang, gameArgs.toArray(new String[0]));
      if (code == 0) {
        code = Game.run(text);
        Game.stop();
      }
    }
    out.flush();
    System.exit(code);
  }

  private static void usage(String why) {
    System.err.println("fareway-host: " + why);
    System.err.println("usage: java -jar fareway-host.jar --library FILE [--script FILE] [--data-dir DIR]"
                       + " [--lang en|zh] [--seed N] [--clock T] [--fps N] [--assets-dir DIR]");
    System.exit(2);
  }
}
