package com.tovu.plenar.interop;

/** Stub: releases the COM reference held by a proxy. */
public final class Cleaner {
  private Cleaner() {}
  public static void release(Object proxy) {}
}
