package hand;

/**
 * Constants from HandEdges' enum. Generated 11/14/2023 10:13:20 PM
 * from ''<P>
 * Description: '<B>Edges; a \\u escape that is none</B>'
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
public interface HandEdges extends java.io.Serializable {
 /**
  *  
 */
  static final int Plain = 0;
 /**
  * ends *\/ here 
 */
  static final int Closer = -2147483648;
 /**
  * \\u0041 and \\u0042 and \x 
 */
  static final int Unicode = 2147483647;
}
