package fareway.tests;

import static fareway.tests.HostedGame.check;
import static fareway.tests.HostedGame.equal;

import fareway.host.Game;
import fareway.host.ReferenceHost;
import java.io.File;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;

/**
 * The library started and stopped again and again in one JVM: each game plays, and
 * afterwards no thread and no reference of it is left (the hosts and listeners the
 * games held can be collected).
 */
public final class LifecycleTest {
  static Set<String> javaThreads() {
    Set<String> names = new TreeSet<>();
    for (Thread t : Thread.getAllStackTraces().keySet()) names.add(t.getName());
    return names;
  }

  static int processThreads() { return new File("/proc/self/task").list().length; }

  public static void main(String[] args) throws Exception {
    HostedGame.load(args);
    equal(2, Game.start(new Object(), null, null, "en", new String[] {"--fps"}), "a bad argument");
    Game.stop();   // not running: a line, nothing else
    Game.frames(1);

    final Set<String> threadsBefore = javaThreads();
    List<WeakReference<Object>> held = new ArrayList<>();
    int tasksAfterFirst = -1;
    for (int round = 0; round < 3; round++) {
      ReferenceHost host = new ReferenceHost();
      HostedGame.Listener listener = new HostedGame.Listener();
      equal(0, Game.start(host, listener, null, "en", new String[] {"--seed", "" + (round + 1)}), "start " + round);
      equal(1, Game.start(host, null, null, "en", null), "a second start while running");
      equal(0, Game.run("wait 5\ndump scene"), "round " + round + " plays");
      check(listener.lines.stream().anyMatch(l -> l.contains("\"what\":\"scene\"") && l.contains("MenuScene")),
            "round " + round + " reaches the menu");
      Game.stop();
      host.close();
      held.add(new WeakReference<>(host));
      held.add(new WeakReference<>(listener));
      host = null;
      listener = null;
      equal(threadsBefore, javaThreads(), "Java threads after round " + round);
      if (round == 0) tasksAfterFirst = processThreads();
      else equal(tasksAfterFirst, processThreads(), "threads of the process after round " + round);
    }
    for (int i = 0; i < 50 && held.stream().anyMatch(r -> r.get() != null); i++) {
      System.gc();
      Thread.sleep(20);
    }
    check(held.stream().allMatch(r -> r.get() == null), "no game keeps a reference to its host or listener");
    System.out.println("start and stop three times: ok");
  }
}
