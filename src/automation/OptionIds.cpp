// The option ids of the installed header are the generator's own: SetOption hands a client's
// id to the generator unchanged, so a client that sets one option by name must not reach
// another. The tests compare the header's ids with those of WembrelLib.tlb.
#include "CDrevikerator.h"
#include "GeneratorAutomation.h"

#define DREVIK_SAME_OPTION_ID(name)                                                                          \
    static_assert(static_cast<int>(::name) == static_cast<int>(CDrevikerator::name),                         \
                  "the option id " #name " of GeneratorAutomation.h differs from the generator's")

DREVIK_SAME_OPTION_ID(NewMarshallingCode);
DREVIK_SAME_OPTION_ID(IDispatchOnly);
DREVIK_SAME_OPTION_ID(ClashPrefix);
DREVIK_SAME_OPTION_ID(LowerCaseMemberNames);
DREVIK_SAME_OPTION_ID(AttemptNonDual);
DREVIK_SAME_OPTION_ID(GenerateDeprecatedConstructors);
DREVIK_SAME_OPTION_ID(RetryOnReject);
DREVIK_SAME_OPTION_ID(PromptForTypeLibraries);
DREVIK_SAME_OPTION_ID(ArraysAsObjects);
DREVIK_SAME_OPTION_ID(DontGenerateDisp);
DREVIK_SAME_OPTION_ID(DontRenameSameMethods);
DREVIK_SAME_OPTION_ID(ImplementConflictingInterfaces);
DREVIK_SAME_OPTION_ID(DontOverwrite);
DREVIK_SAME_OPTION_ID(TreatInStarAsIn);
DREVIK_SAME_OPTION_ID(AwtForOcxs);
DREVIK_SAME_OPTION_ID(MakeSerializable);
DREVIK_SAME_OPTION_ID(ReuseMethods);
DREVIK_SAME_OPTION_ID(RenameConflictingInterfaceMethods);
DREVIK_SAME_OPTION_ID(MakeClsidsPublic);
DREVIK_SAME_OPTION_ID(GenBeanInfo);
DREVIK_SAME_OPTION_ID(OmitRestrictedMethods);
DREVIK_SAME_OPTION_ID(GenerateJavadoc);
DREVIK_SAME_OPTION_ID(ConfigPath);
