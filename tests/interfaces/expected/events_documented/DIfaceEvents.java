package iface.events;

/**
 * Events of the target
 * 
 */
public interface DIfaceEvents extends java.util.EventListener, java.io.Serializable {
  /**
   * getLevel
   *
 * 
   * @param     theEvent The event
   * @return    The return value 
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int getLevel  (iface.events.DIfaceEventsGetLevelEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * setLevel
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setLevel  (iface.events.DIfaceEventsSetLevelEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * click
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void click  (iface.events.DIfaceEventsClickEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * The text changed
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void changed  (iface.events.DIfaceEventsChangedEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * moved
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void moved  (iface.events.DIfaceEventsMovedEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * query
   *
 * 
   * @param     theEvent The event
   * @return    The returnValue 
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public boolean query  (iface.events.DIfaceEventsQueryEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * swapped
   *
 * 
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void swapped  (iface.events.DIfaceEventsSwappedEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;


  // Constants to help Pondrel for COM dynamically map DCOM invocations to
  // interface members.  Don't worry, you will never need to explicitly use these constants.
 /**
  * @kelpundoc 
  */
  int IID6a1f0c20_3b41_4c5e_9d10_1e2f3a4b5e03 = 1;
  /**
   * @deprecated Internal use only 
   * @kelpundoc 
   */
  int xxDummy = DIfaceEventsProxy.xxDummy;
  /**
   * @deprecated Internal use only 
   * @kelpundoc 
   */
  String IID = "00020400-0000-0000-C000-000000000046";
  /**
   * @kelpundoc 
   */
  String DISPID_10_GET_NAME = "getLevel";
  /**
   * @kelpundoc 
   */
  String DISPID_10_PUT_NAME = "setLevel";
  /**
   * @kelpundoc 
   */
  String DISPID__600_NAME = "click";
  /**
   * @kelpundoc 
   */
  String DISPID_1_NAME = "changed";
  /**
   * @kelpundoc 
   */
  String DISPID_2_NAME = "moved";
  /**
   * @kelpundoc 
   */
  String DISPID_3_NAME = "query";
  /**
   * @kelpundoc 
   */
  String DISPID_4_NAME = "swapped";
}
