package com.tovu.plenar.interop;

/** Stub: registration of an interface and its vtable layout. */
public class InterfaceDesc {
  public static void add(boolean oleAutomation, String iid, Class proxyClass, String baseIid,
                         int firstVtblIndex, MemberDesc[] members) {}
}
