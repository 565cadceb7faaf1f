package iface.events;

import com.tovu.plenar.interop.*;

/**
 * 
 */
public class DIfaceEventsChangedEvent extends java.util.EventObject {
  public DIfaceEventsChangedEvent(Object source) { super(source); }
  public void init(String text, boolean[] cancel) {
    this.text = text;
    this.cancel = cancel;
  }

  String text;
  public final String getText() { return text; }
  boolean[] cancel;
  public final boolean getCancel() { return cancel[0]; }
  public final void setCancel(boolean cancel) { this.cancel[0] = cancel; }
}