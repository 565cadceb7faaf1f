import com.tovu.plenar.interop.*;

/**
 * COM Struct 'GUID'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 *
 * Generator Options:
 * PromptForTypeLibraries = False
 * ClashPrefix = zz_
 * LowerCaseMemberNames = True
 * IDispatchOnly = False
 * RetryOnReject = False
 * AwtForOcxs = False
 * ArraysAsObjects = False
 * DontRenameSameMethods = False
 * ImplementConflictingInterfaces = False
 * ReuseMethods = False
 * RenameConflictingInterfaceMethods = False
 * GenBeanInfo = False
 * GenerateJavadoc = 
 */
public class GUID implements java.io.Serializable {
  public static final int __CbElements__ = 16;
  public int data1;
  public short data2;
  public short data3;
  public byte[] data4;

  public String toString() {

    char resultChars[] = new char[] { '0', '0', '0', '0', '0', '0', '0', '0', '-',
                                      '0', '0', '0', '0', '-', '0', '0', '0', '0', '-',
                                      '0', '0', '0', '0', '-', '0', '0', '0', '0', '0',
                                      '0', '0', '0', '0', '0', '0', '0' };

    char[] chars = Integer.toHexString(data1&0xFFFFFFFF).toCharArray();
    System.arraycopy(chars, 0, resultChars, 8 - chars.length, chars.length);

    chars = Integer.toHexString(data2&0xFFFF).toCharArray();
    System.arraycopy(chars, 0, resultChars, 13 - chars.length, chars.length);

    chars = Integer.toHexString(data3&0xFFFF).toCharArray();
    System.arraycopy(chars, 0, resultChars, 18 - chars.length, chars.length);

    chars = Integer.toHexString(data4[0]&0xFF).toCharArray();
    System.arraycopy(chars, 0, resultChars, 21 - chars.length, chars.length);

    chars = Integer.toHexString(data4[1]&0xFF).toCharArray();
    System.arraycopy(chars, 0, resultChars, 23 - chars.length, chars.length);

    StringBuffer tmp = new StringBuffer();
    for(int i = 2; i < data4.length; i++) {
      tmp.append((data4[i] & 0xFF) < 16 ? "0" : "");
      tmp.append(Integer.toHexString(data4[i]&0xFF));
    }
    chars = tmp.toString().toCharArray();
    System.arraycopy(chars, 0, resultChars, 24, chars.length);
    return new String(resultChars);
  }


  public GUID() {  data4 = new byte[8];  }
  public GUID(String string) {
    data1 = (int)Long.valueOf(string.substring(0, 8), 16).longValue();
    data2 = (short)Integer.parseInt(string.substring(9, 13), 16);
    data3 = (short)Integer.parseInt(string.substring(14, 18), 16);
      
    data4 = new byte[8];
    data4[0] = (byte)Short.parseShort(string.substring(19, 21), 16);
    data4[1] = (byte)Short.parseShort(string.substring(21, 23), 16);

    for(int i=2; i < data4.length; i++) {
      int j = (i - 2) * 2;
      data4[i] = (byte)Short.parseShort(string.substring(24 + j, 26 + j), 16);
    }
  }

  static {       com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc("3c6a1102-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          "3c6a1101-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          1,
                                                                          0,
                                                GUID.class,
                                                new com.tovu.plenar.interop.Param[] {

                                                  new com.tovu.plenar.interop.Param("data1", 19, 0, null),
                                                  new com.tovu.plenar.interop.Param("data2", 18, 0, null),
                                                  new com.tovu.plenar.interop.Param("data3", 18, 0, null),
                                                  new com.tovu.plenar.interop.Param("data4", 17, 1, new int[] {8, }),} ));
 }

}
