package hand;

import com.tovu.plenar.interop.*;

/**
 * COM Module 'HandModule'. Generated 11/14/2023 10:13:20 PM
 * from ''<P>
 * Description '<B>Constants</B>'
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
public class HandModule {
  public static final int Answer = 42;
  public static final short Wide = (short)65535;
  public static final short Narrow = -5;
  public static final byte High = (byte)200;
  public static byte Low = -1;
  public static final int zz_default = 3;
  public static final String Text = "tab\there \"quoted\" \\ \007";
  public static /* UNSUPPORTED TYPE for module members: 11 */ Object Flag = null;
  public static int Variable = 0;
  public static final double Ratio = 0.5;
}
