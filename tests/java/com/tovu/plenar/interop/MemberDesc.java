package com.tovu.plenar.interop;

/** Stub: one vtable member of a registered interface. */
public class MemberDesc {
  public MemberDesc(String name, Class[] parameterClasses, Param[] parameters) {}
}
