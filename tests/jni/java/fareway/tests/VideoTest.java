package fareway.tests;

import static fareway.tests.HostedGame.check;
import static fareway.tests.HostedGame.equal;

/**
 * The hub's free coins for a video, answered by Java: granted exactly once however
 * often the host answers, also when the answer comes from another Java thread after
 * the panel was closed; a failed video grants nothing.
 */
public final class VideoTest {
  static final String TO_THE_VIDEO = """
      wait 4
      click PackPanel/closeBtn
      wait 1
      click MainPanel/coinsBtn
      wait 0.5
      click GetCoinsPanel/freeBtn
      wait 0.5
      """;

  record Case(String name, String language, boolean closePanelFirst, boolean otherThread, boolean success,
              int coins, String alert) {}

  public static void main(String[] args) throws Exception {
    HostedGame.load(args);
    Case[] cases = {
        new Case("answered at once", "en", false, false, true, 2000,
                 "Congratulations on successfully get 2000 coins!"),
        new Case("answered in Chinese", "zh", false, false, true, 2000, "恭喜成功领取2000金币!"),
        new Case("answered from another thread after the panel closed", "en", true, true, true, 2000,
                 "Congratulations on successfully get 2000 coins!"),
        new Case("failed", "en", false, true, false, 0, "Failed to collect coins!"),
    };
    for (Case c : cases) {
      var host = new HostedGame.RecordingHost("");  // videos are left to the test
      try (var game = new HostedGame(host, c.language)) {
        equal(0, game.run(TO_THE_VIDEO), c.name + ": the script's exit code");
        equal(1L, host.count("TestADShowVideo Coins"), c.name + ": the video is asked for");
        if (c.closePanelFirst) {
          equal(0, game.run("click GetCoinsPanel/noBtn\nwait 0.5"), c.name + ": closing the panel");
          check(game.count("\"name\":\"GetCoinsPanel\"", "\"op\":\"hide\"") == 1, c.name + ": the panel closed");
        }
        Runnable answer = () -> {
          // The host answers twice; only the first one may count.
          for (int i = 0; i < 2; i++) {
            if (c.success) host.callMsg("success");
            else host.callFail("closed by the player");
          }
        };
        if (c.otherThread) {
          Thread t = new Thread(answer, "ad-layer");
          t.start();
          t.join();
        } else {
          answer.run();
        }
        equal(0, game.run("wait 1\ndump store"), c.name + ": after the answer");
        equal(c.coins == 0 ? 0 : 1,
              game.count("\"TestCoins\":{\"type\":\"int\",\"value\":" + c.coins + "}"),
              c.name + ": coins in the store");
        if (c.coins == 0) check(game.count("TestCoins") == 0, c.name + ": no coins stored");
        equal(1L, host.count("ADShowAlert " + c.alert), c.name + ": the alert, once");
        equal(2, game.count("\"ev\":\"callback\"", c.success ? "\"name\":\"callMsg\"" : "\"name\":\"callFail\""),
              c.name + ": both answers reached the receiver");
      }
      System.out.println("video " + c.name + ": ok");
    }

    // The reference host answers from its timer thread half a second later, while
    // the game plays on.
    try (var host = new fareway.host.ReferenceHost(); var game = new HostedGame(host, "en")) {
      equal(0, game.run(TO_THE_VIDEO), "reference host: the script's exit code");
      long giveUp = System.nanoTime() + 10_000_000_000L;
      while (game.count("\"ev\":\"callback\"", "\"name\":\"callMsg\"") == 0 && System.nanoTime() < giveUp) {
        game.run("frames 1");
        Thread.sleep(16);  // a phone's frame pacing
      }
      equal(0, game.run("wait 1\ndump store"), "reference host: after the answer");
      equal(1, game.count("\"TestCoins\":{\"type\":\"int\",\"value\":2000}"), "reference host: coins");
    }
    System.out.println("video answered by the reference host: ok");
  }
}
