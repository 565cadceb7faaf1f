package com.tovu.plenar.interop;

/** Stub: implemented by every coclass class. */
public interface RemoteObjRef {
}
