package iface.events;

import com.tovu.plenar.interop.*;
/**
 * @serial exclude 
 * @kelpundoc

 * Events of the target
 * 
 */
public class DIfaceEventsProxy extends com.tovu.plenar.interop.Dispatch implements iface.events.DIfaceEvents, java.io.Serializable {

 /**
  * @kelpundoc 
  */
  public static final Class targetClass = DIfaceEvents.class;

 public boolean noncastable = false; 

 /**
  * @kelpundoc 
  */
  public DIfaceEventsProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, DIfaceEvents.IID, host, authInfo);
  }

  public DIfaceEventsProxy() {}

  public DIfaceEventsProxy(Object obj) throws java.io.IOException {
    super(obj, DIfaceEvents.IID);
  }

  protected DIfaceEventsProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

 /**
  * @kelpundoc 
  */
  protected DIfaceEventsProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * getLevel
   *
 * 
   * @param     theEvent The event
   * @return    The return value 
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int getLevel  (iface.events.DIfaceEventsGetLevelEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    return invoke("getLevel", 10, 2, tovu_parameters).getI4();
  }

  /**
   * setLevel
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setLevel  (iface.events.DIfaceEventsSetLevelEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("theEvent.rhs", 3, theEvent.rhs),};
    invoke("setLevel", 10, 4, tovu_parameters);
    return;
  }

  /**
   * click
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void click  (iface.events.DIfaceEventsClickEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    invoke("click", -600, 1, tovu_parameters);
    return;
  }

  /**
   * The text changed
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void changed  (iface.events.DIfaceEventsChangedEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("theEvent.text", 8, theEvent.text),
                                         new Variant("theEvent.cancel", 16395, theEvent.cancel),};
    invoke("changed", 1, 1, tovu_parameters);
    return;
  }

  /**
   * moved
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void moved  (iface.events.DIfaceEventsMovedEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {
                                         new Variant("theEvent.x", 3, theEvent.x),
                                         new Variant("theEvent.y", 3, theEvent.y),};
    invoke("moved", 2, 1, tovu_parameters);
    return;
  }

  /**
   * query
   *
 * 
   * @param     theEvent The event
   * @return    The returnValue 
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public boolean query  (iface.events.DIfaceEventsQueryEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("theEvent.source", 9, theEvent.source),};
    return invoke("query", 3, 1, tovu_parameters).getBOOL();
  }

  /**
   * swapped
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void swapped  (iface.events.DIfaceEventsSwappedEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("theEvent.target", 16393, theEvent.target),};
    invoke("swapped", 4, 1, tovu_parameters);
    return;
  }

  /**
   * @deprecated Internal use only 
   * @kelpundoc 
   */
  static final int xxDummy = 0;
  /**
   * @kelpundoc 
   */
  public static java.util.Hashtable<String, Integer> dispidsTable = null;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(false, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5e03", iface.events.DIfaceEventsProxy.class, null, 0, null );

	dispidsTable = new java.util.Hashtable<String, Integer>();
	dispidsTable.put("getLevel",10);
	dispidsTable.put("setLevel",10);
	dispidsTable.put("click",-600);
	dispidsTable.put("changed",1);
	dispidsTable.put("moved",2);
	dispidsTable.put("query",3);
	dispidsTable.put("swapped",4);
  }
}
