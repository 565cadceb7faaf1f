import com.tovu.plenar.interop.*;

/**
 * COM Module 'MemModule'. Generated 11/14/2023 10:13:20 PM
 * from ''<P>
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
public class MemModule {
  public static final int One = 1;
}
