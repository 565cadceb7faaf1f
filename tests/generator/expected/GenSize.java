package gen.types;

/**
 * Constants from GenSize' enum. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description: '<B>Sizes; this text holds *\/ and C:\\users\x</B>'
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
public interface GenSize extends java.io.Serializable {
 /**
  *  
 */
  static final int GenSmall = -1;
 /**
  *  
 */
  static final int GenMax = 2147483647;
 /**
  *  
 */
  static final int GenMin = -2147483648;
 /**
  *  
 */
  static final int zz_class = 3;
}
