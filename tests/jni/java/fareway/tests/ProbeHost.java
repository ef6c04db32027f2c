package fareway.tests;

/** The host object of the native transport tests: keeps what each command brought. */
public final class ProbeHost {
  public String lastName = "";
  public String lastParameter;
  public Thread lastThread;
  public int calls;

  public void ADShowAlert(String parameter) { note("ADShowAlert", parameter); }

  public void TestADShowVideo(String parameter) { note("TestADShowVideo", parameter); }

  public void onReqOperate(String slot) {
    note("onReqOperate", slot);
    throw new IllegalStateException("no operation for slot " + slot);
  }

  /** Not a command method: wrong signature. */
  public int onChannelInfo(String parameter) { return 0; }

  private void note(String name, String parameter) {
    lastName = name;
    lastParameter = parameter;
    lastThread = Thread.currentThread();
    calls++;
  }
}
