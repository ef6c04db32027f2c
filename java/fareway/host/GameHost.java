package fareway.host;

/**
 * The Java side of the game's host layer. The game calls the instance method named
 * after each command, with the command's one parameter ("" when it has none); every
 * one of them hands the command to {@link #onCommand}, which does nothing here. An
 * app overrides onCommand, or the methods it cares about, and answers with the
 * {@code call...} methods.
 *
 * <p>Commands arrive on the game's main thread; answers may be sent from any thread.
 */
public class GameHost {
  /** Every command the game sends, unless its own method is overridden. */
  protected void onCommand(String name, String parameter) {}

  // --- answers ------------------------------------------------------------------

  /** The rewarded video was watched: the game grants its reward. */
  public void callMsg(String text) { answer("callMsg", text); }

  /** The rewarded video failed or was closed. */
  public void callFail(String reason) { answer("callFail", reason); }

  /** The channel configuration (JSON), or "" for the current one. */
  public void callChannel(String json) { answer("callChannel", json); }

  /** A picture: its index, "_NVO_" and the Base64 image, empty for the game's own. */
  public void callImgArr(String answer) { answer("callImgArr", answer); }

  /** The privacy-policy text. */
  public void callYSVal(String text) { answer("callYSVal", text); }

  /** Content-bundle paths, a JSON list of texts. */
  public void callAbPath(String jsonList) { answer("callAbPath", jsonList); }

  /** An operation for the slot the game offered with onReqOperate. */
  public void callAcceptOperate(String kind) { answer("callAcceptOperate", kind); }

  /** Any other callback of the game's receiver. */
  public void answer(String callback, String argument) { Game.sendMessage(Game.RECEIVER, callback, argument); }

  // --- commands -----------------------------------------------------------------

  public void onReady(String p) { onCommand("onReady", p); }
  public void onChannelInfo(String p) { onCommand("onChannelInfo", p); }
  public void CustomizeImg(String p) { onCommand("CustomizeImg", p); }
  public void onReqOperate(String p) { onCommand("onReqOperate", p); }
  public void ADShowVideo(String p) { onCommand("ADShowVideo", p); }
  public void TestADShowVideo(String p) { onCommand("TestADShowVideo", p); }
  public void YinSiZhengCe(String p) { onCommand("YinSiZhengCe", p); }
  public void YinSiZhengCeVal(String p) { onCommand("YinSiZhengCeVal", p); }
  public void ADShowQuit(String p) { onCommand("ADShowQuit", p); }
  public void onAbPath(String p) { onCommand("onAbPath", p); }

  // Ad placements and the host's own pages.
  public void ADShowNative(String p) { onCommand("ADShowNative", p); }
  public void TestADShowNative(String p) { onCommand("TestADShowNative", p); }
  public void TestADInterstitial(String p) { onCommand("TestADInterstitial", p); }
  public void showIconNavtive(String p) { onCommand("showIconNavtive", p); }
  public void ADShowAlert(String p) { onCommand("ADShowAlert", p); }
  public void ADShowMoreExciting(String p) { onCommand("ADShowMoreExciting", p); }
  public void onShowSideCardView(String p) { onCommand("onShowSideCardView", p); }
  public void onLogout(String p) { onCommand("onLogout", p); }
  public void onVibrateShort(String p) { onCommand("onVibrateShort", p); }
  public void onVibrateLong(String p) { onCommand("onVibrateLong", p); }

  // Native ad views report what the player did with them.
  public void reportAdShow(String p) { onCommand("reportAdShow", p); }
  public void reportAdClick(String p) { onCommand("reportAdClick", p); }
  public void reportAdclose(String p) { onCommand("reportAdclose", p); }
  public void startDownload(String p) { onCommand("startDownload", p); }
  public void icon_reportAdShow(String p) { onCommand("icon_reportAdShow", p); }
  public void icon_reportAdClick(String p) { onCommand("icon_reportAdClick", p); }
  public void icon_reportAdclose(String p) { onCommand("icon_reportAdclose", p); }
  public void icon_startDownload(String p) { onCommand("icon_startDownload", p); }
}
