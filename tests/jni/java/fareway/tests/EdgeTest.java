package fareway.tests;

import static fareway.tests.HostedGame.check;
import static fareway.tests.HostedGame.equal;

import fareway.host.Game;

/**
 * What a host can get wrong: a method that throws, one that is missing, null and huge
 * arguments, calls outside the game's life; and texts beyond ASCII both ways.
 */
public final class EdgeTest {
  /** Has only the channel request; every other command is missing. */
  static final class BareHost {
    int channelRequests;

    public void onChannelInfo(String p) {
      channelRequests++;
      Game.sendMessage(Game.RECEIVER, "callChannel", "");
    }
  }

  static final class ThrowingHost extends HostedGame.RecordingHost {
    ThrowingHost() { super(""); }

    @Override
    public void onReqOperate(String slot) {
      throw new IllegalStateException("no operation for slot " + slot);
    }
  }

  static String jsonList(String text) { return "[\"" + text + "\"]"; }

  /** The callback event's argument as the event line writes it. */
  static String argOf(String text) { return "\"arg\":\"[\\\"" + text + "\\\"]\""; }

  public static void main(String[] args) {
    HostedGame.load(args);

    // Missing methods: an error line per command, naming it; the game goes on.
    var bare = new BareHost();
    try (var game = new HostedGame(bare, "en")) {
      equal(0, game.run("wait 5\ndump scene"), "the bare host's launch");
      check(game.count("\"level\":\"error\"",
                       "Host command 'onReady' failed: the Java host has no method void onReady(String)") == 1,
            "the missing onReady is an error line");
      check(game.count("\"level\":\"error\"", "Host command 'CustomizeImg' failed") == 1, "and CustomizeImg");
      check(bare.channelRequests > 0, "the method that exists is called");
      // Without its picture the start screen waits, but the game keeps playing.
      check(game.count("\"what\":\"scene\"", "\"name\":\"StartScene\"") == 1, "the game goes on");
    }
    System.out.println("missing host methods: ok");

    // A method that throws: an error line with the command and the exception.
    var throwing = new ThrowingHost();
    try (var game = new HostedGame(throwing, "en")) {
      equal(0, game.run("wait 5\nclick PackPanel/closeBtn\nwait 1\nclick MainPanel/coinsBtn\nwait 0.5"), "launch");
      check(game.count("\"level\":\"error\"", "Host command 'onReqOperate' failed: the Java host threw "
                       + "java.lang.IllegalStateException: no operation for slot 1") == 1,
            "the throw is an error line: " + game.matching("onReqOperate"));
      check(throwing.count("ADShowNative 101") > 0, "commands after the throw still arrive");
    }
    System.out.println("a throwing host method: ok");

    // Outside the game's life: dropped (a line on standard error), never delivered later.
    Game.sendMessage(Game.RECEIVER, "callAbPath", jsonList("before start"));
    try (var game = new HostedGame(new HostedGame.RecordingHost(""), "zh")) {
      equal(0, game.run("wait 5"), "launch");

      // Null arguments: an error line each, never a crash.
      Game.sendMessage(null, "callAbPath", "[]");
      Game.sendMessage(Game.RECEIVER, null, "[]");
      Game.sendMessage(Game.RECEIVER, "callAbPath", null);

      // Chinese, emoji (outside the basic plane), a huge text and a NUL, in.
      String mixed = "中文 通行 🚗👍🏽 é ok";
      Game.sendMessage(Game.RECEIVER, "callAbPath", jsonList(mixed));
      String huge = "路🚕".repeat(1 << 20);  // 3 Mi UTF-16 units, 7 MiB of UTF-8
      Game.sendMessage(Game.RECEIVER, "callAbPath", jsonList(huge));
      Game.sendMessage(Game.RECEIVER, "callAbPath", "[\"a\u0000b\"]");  // a real NUL
      equal(0, game.run("frames 1"), "the frame that runs the callbacks");

      check(game.count("Host callback 'callAbPath' dropped: sendMessage got a null object name") == 1, "null object");
      check(game.count("Host callback '' dropped: sendMessage got a null method name") == 1, "null method");
      check(game.count("Host callback 'callAbPath' dropped: sendMessage got a null argument") == 1, "null argument");
      equal(1, game.count("\"ev\":\"callback\"", argOf(mixed)), "Chinese and emoji arrive intact");
      equal(1, game.count("\"ev\":\"callback\"", argOf(huge)), "the huge text arrives intact");
      equal(1, game.count("\"ev\":\"callback\"", argOf("a\\u0000b")), "a NUL crosses as itself");
      check(game.count("before start") == 0, "a call before start is not delivered later");
    }
    Game.sendMessage(Game.RECEIVER, "callAbPath", jsonList("after stop"));
    try (var game = new HostedGame(new HostedGame.RecordingHost(""), "en")) {
      equal(0, game.run("wait 5"), "launch again");
      check(game.count("after stop") == 0, "a call after stop is not delivered to the next game");
    }
    System.out.println("null, huge and non-ASCII callbacks, calls outside the game: ok");
  }
}
