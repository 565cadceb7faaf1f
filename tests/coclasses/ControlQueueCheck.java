// A control before it is shown has no COM object yet: listeners wait in its queue. Adds a
// listener to the generated gauge control and removes it again, printing the queue's length
// after each step; removing must take the listener out of the queue instead of failing.
public class ControlQueueCheck {
  public static void main(String[] args) throws Exception {
    cc.control.CcGauge gauge = new cc.control.CcGauge();
    cc.control.DCcGaugeEvents listener = new cc.control.DCcGaugeEventsAdapter();
    java.lang.reflect.Field queue = cc.control.CcGauge.class.getDeclaredField("queuedListeners");
    queue.setAccessible(true);
    gauge.addDCcGaugeEventsListener(listener);
    System.out.println("queued after add: " + ((java.util.Vector) queue.get(gauge)).size());
    gauge.removeDCcGaugeEventsListener(listener);
    System.out.println("queued after remove: " + ((java.util.Vector) queue.get(gauge)).size());
  }
}
