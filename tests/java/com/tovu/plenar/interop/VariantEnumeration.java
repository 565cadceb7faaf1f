package com.tovu.plenar.interop;

/** Stub: a COM enumerator (IEnumVARIANT) as a Java enumeration. */
public class VariantEnumeration implements java.util.Enumeration {
  public VariantEnumeration(Object enumVariant) {}
  public boolean hasMoreElements() { return false; }
  public Object nextElement() { throw new java.util.NoSuchElementException(); }
}
