package com.tovu.plenar.interop;

/** Stub: a failed COM call with its HRESULT. */
public class AutomationException extends java.io.IOException {
  public AutomationException() {}
  public AutomationException(long code, String source, String description) { super(description); }
  public long getCode() { return 0; }
  public String getSource() { return null; }
  public String getDescription() { return null; }
}
