package com.tovu.plenar.interop;

/** Stub: wraps a COM object reference in the Java class registered for it. */
public final class ObjectWrapper {
  private ObjectWrapper() {}
  public static Object createObjectFromProgID(Object objRef) { return objRef; }
}
