package iface.events;

/**
 * Adapter for COM Event Interface 'iface.events.IIfaceTargetEvents'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 */
public class IIfaceTargetEventsAdapter implements iface.events.IIfaceTargetEvents {

  public void ready  (iface.events.IIfaceTargetEventsReadyEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
  }

}
