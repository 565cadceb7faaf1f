// The model as the command-line road loads it: the defaults plus the batch options.
#include "ModelTestSupport.h"

namespace model_test {
namespace {

using Names = std::vector<std::string>;

class BatchOptionsModelTest : public ModelTest
{
};

TEST_F(BatchOptionsModelTest, LibraryLoadedWithTheBatchOptions)
{
    drevik::test::WriteFile(m_temp / "registry.reg",
                            "Windows Registry Editor Version 5.00\r\n\r\n"
                            "[HKEY_CLASSES_ROOT\\CLSID\\{5E0D1033-2C3B-4A5F-8E71-4B6C7D8E9F00}"
                            "\\Control]\r\n\r\n");
    SetBatchOptions();
    Register("model_main_win32", "com.example.model");
    Load();

    // The control's interface, shared with the other coclasses: AWT names get the batch
    // prefix.
    EXPECT_EQ((Names{"get", "tovu_move", "tovu_show", "tovu_getName"}), PresentNames(Interface("IModelA")));
    // Return-type conflicts renamed; conflicting interfaces implemented anyway.
    EXPECT_EQ((Names{"IModelB_get"}), PresentNames(Interface("IModelB")));
    EXPECT_TRUE(Class("ModelRenamed")->m_listConflictingInterfaces.IsEmpty());
    // Restricted methods left out; a method named like its interface and a constant named
    // like a Java keyword carry the batch prefix.
    EXPECT_EQ((Names{"grow", "getTypeInfo", "useNonAuto", "useRecords"}),
              PresentNames(Interface("IModelDerived")));
    EXPECT_EQ((Names{"tovu_widget"}), PresentNames(Interface("widget")));
    const CEnum* shape = Find<CEnum>(g_arrEnums, "ModelShape");
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ("tovu_native", Text(shape->GetConstantName(1)));
    EXPECT_TRUE(Class("ModelControl")->m_bControl);
}

}  // namespace
}  // namespace model_test
