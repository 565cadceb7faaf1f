package com.tovu.plenar.interop;

/** Stub: base of every proxy; calls a COM object by name and DISPID or by vtable slot. */
public class Dispatch implements java.io.Serializable {
  public Dispatch() {}
  public Dispatch(Object obj) throws java.io.IOException {}
  public Dispatch(Object obj, String iid) throws java.io.IOException {}
  public Dispatch(String clsid, String iid, String host, AuthInfo authInfo)
      throws java.net.UnknownHostException, java.io.IOException {}

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {}
  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {}

  public Variant invoke(String name, int dispid, int invokeKind, Variant[] parameters)
      throws java.io.IOException, AutomationException { throw new UnsupportedOperationException(); }
  public void vtblInvoke(String name, int vtblIndex, Object[] parameters)
      throws java.io.IOException, AutomationException { throw new UnsupportedOperationException(); }
}
