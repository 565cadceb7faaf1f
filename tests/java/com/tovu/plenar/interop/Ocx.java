package com.tovu.plenar.interop;

/**
 * Stub: base class of control classes, an AWT component; queues property settings until the
 * control exists.
 */
public class Ocx extends java.awt.Component {
  public Ocx(String clsid) {}
  public Ocx(String clsid, Object o) {}
  public Object getObjRef() throws java.io.IOException { return null; }
  public void addNotify() { super.addNotify(); }
  protected void zz_queueSet(String delegateName, String setterName, Object value) {}
  protected void zz_get(String comName, Object resultHolder) {}
  protected void zz_doQueuedSets(String delegateName, Object delegate) {}
}
