package com.tovu.plenar.interop;

/** Stub: registration of a record layout. */
public class StructDesc {
  public StructDesc(String guid, String libId, int libMajor, int libMinor, Class javaClass, Param[] fields) {}
  public static void add(StructDesc desc) {}
}
