package com.tovu.plenar.interop;

/** Stub: a parameter, return value or record field descriptor. */
public class Param {
  /** A method parameter or return value. */
  public Param(String name, int varType, int flags, int refTypeKind, String iid, Class javaClass, boolean unused) {}
  /** A record field that refers to no mapped type; bounds are null or the dimensions of a fixed array. */
  public Param(String name, int varType, int array, int[] bounds) {}
  /** A record field that refers to a mapped record, interface or coclass. */
  public Param(String name, int varType, int array, int refTypeKind, String guid, Class javaClass, int[] bounds) {}
}
