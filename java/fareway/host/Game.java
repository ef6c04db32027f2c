package fareway.host;

/**
 * The game inside this process (the native library fareway_jni). One game runs at a
 * time.
 *
 * <p>The thread that calls {@link #start}, {@link #frames}, {@link #run} and
 * {@link #stop} is the game's main thread: on a phone the app's render thread. The
 * host answers from any thread with {@link #sendMessage}; the answer runs on the main
 * thread before the next frame.
 */
public final class Game {
  /** The object that takes the host's answers inside the game. */
  public static final String RECEIVER = "ClientIdeMessage";

  /** Every happening of the game, as the JSON lines the headless runner prints. */
  public interface Events {
    void onEvent(String line);
  }

  private Game() {}

  /** Loads the native library from a file, or by its name from java.library.path when null. */
  public static void load(String libraryFile) {
    if (libraryFile == null) {
      System.loadLibrary("fareway_jni");
    } else {
      System.load(new java.io.File(libraryFile).getAbsolutePath());
    }
  }

  /**
   * Creates the game; its first scene opens with the first frame. Commands arrive as
   * calls of {@code host}'s instance methods {@code void NAME(String parameter)}
   * (a {@link GameHost}, or any object with those methods).
   *
   * @param events may be null
   * @param dataDir the saved game's folder; null keeps it in memory
   * @param language "en", "zh" or a locale tag such as "zh-CN"
   * @param args as for the headless runner: --seed N, --clock YYYY-MM-DDTHH:MM:SS,
   *     --fps N, and --assets-dir DIR where the game's resources were unpacked
   * @return 0; 1 when a game is running already; 2 for a bad argument (the reason on
   *     standard error)
   */
  public static native int start(Object host, Events events, String dataDir, String language, String[] args);

  /** Plays frames of 1/fps seconds each. */
  public static native void frames(int count);

  /** Plays a scenario script (the headless runner's language); returns the runner's exit code. */
  public static native int run(String script);

  /** The script the headless runner plays when it is given none. */
  public static native String demoScript();

  /** Ends the game; answers still queued are dropped. */
  public static native void stop();

  /**
   * Any thread: calls {@code method} with {@code argument} on the game object named
   * {@code object} before the next frame. Dropped with a line before start and after
   * stop.
   */
  public static native void sendMessage(String object, String method, String argument);
}
