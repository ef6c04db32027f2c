package fareway.tests;

import static fareway.tests.HostedGame.check;
import static fareway.tests.HostedGame.equal;

/** A first launch through JNI: start screen to menu, every command seen by Java as sent. */
public final class FirstLaunchTest {
  public static void main(String[] args) {
    HostedGame.load(args);
    var host = new HostedGame.RecordingHost("{\"channelName\":\"oppo\",\"showExit\":true}");
    try (var game = new HostedGame(host, "en", "--seed", "1")) {
      equal(0, game.run("wait 5\ndump store\ndump ui MainPanel/coins"), "the script's exit code");

      check(game.count("\"ev\":\"scene\"", "\"name\":\"MenuScene\"") == 1, "the menu opens");
      check(game.count("\"ev\":\"panel\"", "\"name\":\"MainPanel\"", "\"op\":\"show\"") == 1, "the hub shows");
      check(host.count("onChannelInfo ") > 0, "the channel is asked for");
      equal(host.count("onChannelInfo "), (long) game.count("\"ev\":\"callback\"", "\"name\":\"callChannel\""),
            "every channel request answered from Java reaches the receiver");
      equal(1L, host.count("CustomizeImg 1"), "the start panel's picture request");
      equal(1L, host.count("onReqOperate 1"), "the menu offers its operation slot");
      check(game.count("\"what\":\"ui\"", "\"name\":\"coins\"", "\"text\":\"0\"") == 1, "a new player has no coins");
      // Java saw exactly the commands the game sent, in order, text for text.
      equal(game.sent(), host.commands, "the commands Java received");
      game.expectNoErrors();
    }
    System.out.println("first launch through JNI: ok");
  }
}
