package iface.events;

/**
 */
public class DIfaceEventsAdapter implements iface.events.DIfaceEvents {

  public int getLevel  (iface.events.DIfaceEventsGetLevelEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    return 0;
  }

  public void setLevel  (iface.events.DIfaceEventsSetLevelEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
  }

  public void click  (iface.events.DIfaceEventsClickEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
  }

  public void changed  (iface.events.DIfaceEventsChangedEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
  }

  public void moved  (iface.events.DIfaceEventsMovedEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
  }

  public boolean query  (iface.events.DIfaceEventsQueryEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    return false;
  }

  public void swapped  (iface.events.DIfaceEventsSwappedEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
  }

}
