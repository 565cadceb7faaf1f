package com.tovu.plenar.interop;

/** Stub: credentials for creating remote objects. */
public class AuthInfo implements java.io.Serializable {
  public AuthInfo() {}
  public AuthInfo(String domain, String user, String password) {}
  public static void setDefault(AuthInfo authInfo) {}
  public static void setThreadDefault(AuthInfo authInfo) {}
  public static AuthInfo getDefault() { return null; }
}
