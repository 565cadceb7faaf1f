package com.tovu.plenar.interop;

/**
 * Stub: a VARIANT argument or result. The getters are named after the variant type names of
 * the generated code ("get" + I4, BSTR, I4Array, ...).
 */
public class Variant implements java.io.Serializable {
  public static final int VT_EMPTY = 0;
  public static final int VT_NULL = 1;
  public static final int VT_I2 = 2;
  public static final int VT_I4 = 3;
  public static final int VT_R4 = 4;
  public static final int VT_R8 = 5;
  public static final int VT_CY = 6;
  public static final int VT_DATE = 7;
  public static final int VT_BSTR = 8;
  public static final int VT_DISPATCH = 9;
  public static final int VT_ERROR = 10;
  public static final int VT_BOOL = 11;
  public static final int VT_VARIANT = 12;
  public static final int VT_UNKNOWN = 13;
  public static final int VT_I1 = 16;
  public static final int VT_UI1 = 17;
  public static final int VT_UI2 = 18;
  public static final int VT_UI4 = 19;
  public static final int VT_I8 = 20;
  public static final int VT_UI8 = 21;
  public static final int VT_INT = 22;
  public static final int VT_UINT = 23;
  public static final int VT_RECORD = 36;
  public static final int VT_ARRAY = 0x2000;
  public static final int VT_BYREF = 0x4000;

  public Variant() {}
  public Variant(String name) {}
  public Variant(String name, int varType) {}
  public Variant(String name, int varType, Object value) {}
  public Variant(String name, int varType, boolean value) {}
  public Variant(String name, int varType, byte value) {}
  public Variant(String name, int varType, char value) {}
  public Variant(String name, int varType, short value) {}
  public Variant(String name, int varType, int value) {}
  public Variant(String name, int varType, long value) {}
  public Variant(String name, int varType, float value) {}
  public Variant(String name, int varType, double value) {}

  public short getI2() { return 0; }
  public int getI4() { return 0; }
  public float getR4() { return 0; }
  public double getR8() { return 0; }
  public long getCY() { return 0; }
  public java.util.Date getDATE() { return null; }
  public String getBSTR() { return null; }
  public Object getDISPATCH() { return null; }
  public long getERROR() { return 0; }
  public boolean getBOOL() { return false; }
  public Object getVARIANT() { return null; }
  public Object getUNKNOWN() { return null; }
  public byte getI1() { return 0; }
  public byte getUI1() { return 0; }
  public short getUI2() { return 0; }
  public int getUI4() { return 0; }
  public long getI8() { return 0; }
  public long getUI8() { return 0; }
  public int getINT() { return 0; }
  public int getUINT() { return 0; }
  public String getLPSTR() { return null; }
  public String getLPLPSTR() { return null; }
  public String getLPWSTR() { return null; }
  public String getLPLPWSTR() { return null; }
  /** A record; the caller casts it to the generated record class. */
  public Object getRECORD() { return null; }

  public Object getArray() { return null; }
  public short[] getI2Array() { return null; }
  public int[] getI4Array() { return null; }
  public float[] getR4Array() { return null; }
  public double[] getR8Array() { return null; }
  public long[] getCYArray() { return null; }
  public java.util.Date[] getDATEArray() { return null; }
  public String[] getBSTRArray() { return null; }
  public Object[] getDISPATCHArray() { return null; }
  public long[] getERRORArray() { return null; }
  public boolean[] getBOOLArray() { return null; }
  public Object[] getVARIANTArray() { return null; }
  public Object[] getUNKNOWNArray() { return null; }
  public byte[] getI1Array() { return null; }
  public byte[] getUI1Array() { return null; }
  public short[] getUI2Array() { return null; }
  public int[] getUI4Array() { return null; }
  public long[] getI8Array() { return null; }
  public long[] getUI8Array() { return null; }
  public int[] getINTArray() { return null; }
  public int[] getUINTArray() { return null; }
  public String[] getLPSTRArray() { return null; }
  public String[] getLPWSTRArray() { return null; }
  /** An array of records; the caller casts it to the generated record array. */
  public Object[] getRECORDArray() { return null; }
}
