/*
 * Checks the shared test helpers against small, fixed inputs before the other test areas rely on
 * them. Folder and file helpers are exercised on real files inside a TempDir, the text helpers
 * against exact expected strings and diff messages, and ScopedEnv and IsolatedEnvironment by
 * reading the environment back after each scope closes. RunCommand is driven by short sh and bash
 * scripts with known input, output and status. The last tests need the build's files and a Java
 * compiler: the type library files must exist, and Java shaped like the generated code must
 * compile against the stub runtime.
 */
#include "Golden.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace drevik::test {
namespace {

TEST(TempDirTest, IsRemovedWithItsContents)
{
    // The path is copied out of the inner scope so that it can still be checked after the TempDir
    // has been destroyed.
    fs::path kept;
    {
        TempDir dir;
        kept = dir.path();
        // WriteFile creates the missing folders a and a/b, so the check after the scope passes
        // only if removal deletes the whole tree, not just an empty folder.
        WriteFile(dir / "a/b/c.txt", "x");
        ASSERT_TRUE(fs::is_regular_file(dir / "a/b/c.txt"));
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(FileTest, FileNamesListsFilesBelowTheFolderSorted)
{
    TempDir dir;
    WriteFile(dir / "b.java", "");
    WriteFile(dir / "a/z.java", "");
    WriteFile(dir / "A.java", "");
    // The empty folder holds no file, so it is not listed. The order is plain byte order: "A.java"
    // comes before "a/z.java" because 'A' is below 'a', and "a/z.java" comes before "b.java".
    fs::create_directories(dir / "empty");
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"A.java", "a/z.java", "b.java"}));
}

TEST(FileTest, WriteAndReadKeepEveryByte)
{
    TempDir dir;
    // The explicit length of 12 keeps the bytes after the embedded NUL. Built from the literal
    // alone, the string would stop at the NUL with only the 6 bytes "line\r\n".
    const std::string bytes("line\r\n\0\xff end", 12);
    WriteFile(dir / "f.bin", bytes);
    EXPECT_EQ(ReadFile(dir / "f.bin"), bytes);
}

TEST(TextHelpersTest, ToLfTurnsOnlyCarriageReturnLineFeedIntoLineFeed)
{
    EXPECT_EQ(ToLf("a\r\nb\r\n"), "a\nb\n");
    // Only complete CR LF pairs shrink. In "a\rb\r\r\nc\r" the lone carriage returns stay and the
    // one pair becomes "\n", which gives "a\rb\r\nc\r".
    EXPECT_EQ(ToLf("a\rb\r\r\nc\r"), "a\rb\r\nc\r");
}

TEST(TextHelpersTest, SubstituteReplacesEveryPlaceholderOnce)
{
    // The first value contains its own placeholder. Replaced text is not searched again, so the
    // output keeps "/tmp/@LIBPATH@" literally, and the substitution neither loops nor nests.
    EXPECT_EQ(Substitute("from '@LIBPATH@' and @LIBPATH@; @DATE@",
                         {{"@LIBPATH@", "/tmp/@LIBPATH@"}, {"@DATE@", "1/2/2026"}}),
              "from '/tmp/@LIBPATH@' and /tmp/@LIBPATH@; 1/2/2026");
    // An empty key and a key that never occurs both leave the text as it is.
    EXPECT_EQ(Substitute("unchanged", {{"", "x"}, {"@NONE@", "y"}}), "unchanged");
}

TEST(TextEqualsTest, EqualTextsPass)
{
    EXPECT_TRUE(TextEquals("a\r\nb\r\n", "a\r\nb\r\n"));
    EXPECT_TRUE(TextEquals("", ""));
}

// The message is a line diff: changed line ends are visible, and removed and added lines
// stand where they belong, between the lines both texts share.
TEST(TextEqualsTest, FailureShowsALineDiff)
{
    struct Case {
        const char* expected;
        const char* actual;
        const char* message;
    };
    const Case cases[] = {
        {"one\r\ntwo\r\nthree\r\n", "one\r\ntwo\nthree\r\n",
         "texts differ from line 2 on (- expected, + actual):\n"
         "  one\\r\\n\n"
         "- two\\r\\n\n"
         "+ two\\n\n"
         "  three\\r\\n\n"},
        {"a\nb\nc\n", "a\nc\nd\n",
         "texts differ from line 2 on (- expected, + actual):\n"
         "  a\\n\n"
         "- b\\n\n"
         "  c\\n\n"
         "+ d\\n\n"},
        {"x\ty", "x\ty\n",
         "texts differ from line 1 on (- expected, + actual):\n"
         "- x\\ty\n"
         "+ x\\ty\\n\n"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's expected text, so a failing case can be told apart
        // from the others in the loop.
        SCOPED_TRACE(c.expected);
        ::testing::AssertionResult result = TextEquals(c.expected, c.actual);
        // A failing result is required before the message is compared, because an equal pair
        // carries no diff.
        ASSERT_FALSE(result);
        EXPECT_STREQ(result.message(), c.message);
    }
}

TEST(GoldenTest, ComparesWithPlaceholdersAndLineEndsAndRewritesOnRequest)
{
    TempDir dir;
    const fs::path file = dir / "expected.txt";
    const Placeholders places = {{"@LIB@", "/t/lib.tlb"}, {"@DIR@", "/t"}};
    WriteFile(file, "from @LIB@ in @DIR@\nend\n");
    {
        // With the update variable removed, every MatchesGolden call in this block only compares
        // and leaves the file untouched.
        ScopedEnv update("DREVIK_UPDATE_EXPECTED", std::nullopt);
        // The file holds LF text with placeholders. With LineEnds::CrLf the actual CR LF text
        // matches once both placeholders stand for their values.
        EXPECT_TRUE(MatchesGolden(file, "from /t/lib.tlb in /t\r\nend\r\n", places, LineEnds::CrLf));
        // A line feed without its carriage return is a difference.
        EXPECT_FALSE(MatchesGolden(file, "from /t/lib.tlb in /t\nend\r\n", places, LineEnds::CrLf));
        // Without a line-end argument, the LF text is compared as it is.
        EXPECT_TRUE(MatchesGolden(file, "from /t/lib.tlb in /t\nend\n", places));
        // The paths "/u/..." match neither placeholder value, so the texts differ.
        EXPECT_FALSE(MatchesGolden(file, "from /u/lib.tlb in /u\nend\n", places));
    }
    {
        // With the variable set, the call stores the actual text in the file instead of comparing,
        // and it reports a match.
        ScopedEnv update("DREVIK_UPDATE_EXPECTED", "1");
        // The longer value becomes its placeholder before the shorter one inside it.
        EXPECT_TRUE(MatchesGolden(file, "from /t/lib.tlb at /t\r\n", places, LineEnds::CrLf));
    }
    // The rewritten file turns the values back into placeholders and CR LF into LF. "from
    // /t/lib.tlb at /t\r\n" became "from @LIB@ at @DIR@\n", not "@DIR@/lib.tlb".
    EXPECT_EQ(ReadFile(file), "from @LIB@ at @DIR@\n");
}

TEST(ScopedEnvTest, SetsRemovesAndRestores)
{
    // Gives the variable a known earlier value, so that the restore can be seen.
    setenv("DREVIK_SUPPORT_TEST", "before", 1);
    {
        ScopedEnv set("DREVIK_SUPPORT_TEST", "during");
        EXPECT_STREQ(std::getenv("DREVIK_SUPPORT_TEST"), "during");
        {
            // The inner object removes the variable, and its end must bring back "during", the
            // value of the outer object, not the value from before both.
            ScopedEnv removed("DREVIK_SUPPORT_TEST", std::nullopt);
            EXPECT_EQ(std::getenv("DREVIK_SUPPORT_TEST"), nullptr);
        }
        EXPECT_STREQ(std::getenv("DREVIK_SUPPORT_TEST"), "during");
    }
    EXPECT_STREQ(std::getenv("DREVIK_SUPPORT_TEST"), "before");
    // Starting from an absent variable, the last block checks that restoring an absent state
    // removes the variable again instead of leaving "x".
    unsetenv("DREVIK_SUPPORT_TEST");
    {
        ScopedEnv set("DREVIK_SUPPORT_TEST", "x");
    }
    EXPECT_EQ(std::getenv("DREVIK_SUPPORT_TEST"), nullptr);
}

TEST(IsolatedEnvironmentTest, PointsRegistryAndDateAwayFromTheUserUntilItGoes)
{
    // Stands in for a user's registry setting that the isolation has to hide and then bring back.
    ScopedEnv before("WEMBREL_REGISTRY", "/user/registry.reg");
    fs::path folder;
    {
        // The epoch is set as its decimal text, so 86400 shows up as "86400" in SOURCE_DATE_EPOCH.
        IsolatedEnvironment env(86400);
        folder = env.folder();
        const char* registry = std::getenv("WEMBREL_REGISTRY");
        ASSERT_NE(registry, nullptr);
        // The variable names exactly the registry path inside the fresh folder.
        EXPECT_EQ(registry, env.registry().string());
        EXPECT_EQ(env.registry().parent_path(), env.folder());
        EXPECT_STREQ(std::getenv("SOURCE_DATE_EPOCH"), "86400");
        EXPECT_TRUE(fs::is_directory(folder));
    }
    // After the scope the user's value is back and the temporary folder is gone with everything in
    // it.
    EXPECT_STREQ(std::getenv("WEMBREL_REGISTRY"), "/user/registry.reg");
    EXPECT_FALSE(fs::exists(folder));
}

TEST(RunCommandTest, CapturesOutputErrorsStatusAndInput)
{
    // cat copies the fed input first, so "fed\n" comes before "out\n". The exit status 3 comes
    // back unchanged, and each stream is captured separately.
    CommandResult run = RunCommand({"sh", "-c", "cat; echo out; echo err >&2; exit 3"}, {}, "fed\n");
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.out, "fed\nout\n");
    EXPECT_EQ(run.err, "err\n");
}

TEST(RunCommandTest, RunsInTheGivenFolderWithTheCurrentEnvironment)
{
    TempDir dir;
    ScopedEnv env("DREVIK_SUPPORT_TEST", "seen");
    CommandResult run = RunCommand({"sh", "-c", "pwd; echo $DREVIK_SUPPORT_TEST"}, dir.path());
    EXPECT_EQ(run.exitStatus, 0);
    // The expected folder is the canonical form of the TempDir path, which matches a temporary
    // folder reached through a symbolic link. The second line shows that the child saw the
    // ScopedEnv value.
    EXPECT_EQ(run.out, fs::canonical(dir.path()).string() + "\nseen\n");
}

TEST(RunCommandTest, LargeOutputOnBothStreamsDoesNotBlock)
{
    // Each stream carries 300000 bytes, which is more than a pipe usually buffers. Reading one
    // stream to its end before the other would leave the child blocked on its other write, so both
    // streams have to be drained while it runs.
    CommandResult run = RunCommand({"sh", "-c", "head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out.size(), 300000u);
    EXPECT_EQ(run.err.size(), 300000u);
}

TEST(RunCommandTest, AChildThatReadsNoInputEndsNormally)
{
    // The child never reads its 1 MiB (1 << 20 bytes) of input. Feeding that input must not hang
    // the test or end the test process once the child has closed the pipe.
    CommandResult run = RunCommand({"sh", "-c", "echo done"}, {}, std::string(1 << 20, 'x'));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "done\n");
    // The child has the default SIGPIPE back: a writer into a closed pipe is ended by it.
    CommandResult pipeline = RunCommand({"bash", "-c", "yes | head -c 1 >/dev/null; echo ${PIPESTATUS[0]}"});
    // By the shell's convention, 141 is 128 plus SIGPIPE's number 13: "yes" is ended by the
    // signal, not left ignoring it.
    EXPECT_EQ(pipeline.out, "141\n");
}

TEST(RunCommandTest, AMissingProgramIsReportedNotThrown)
{
    // A program that cannot be started gives the status -1 and a message on err instead of an
    // exception.
    CommandResult run = RunCommand({"/nonexistent/drevik-no-such-program"});
    EXPECT_EQ(run.exitStatus, -1);
    EXPECT_NE(run.err.find("cannot start"), std::string::npos);
}

TEST(RunCommandTest, ASignalGivesTheShellStyleStatus)
{
    // The shell kills itself with SIGTERM (15), so the expected status is 128 + 15 = 143, the same
    // number a shell would report.
    CommandResult run = RunCommand({"sh", "-c", "kill -TERM $$"});
    EXPECT_EQ(run.exitStatus, 128 + 15);
}

TEST(BuildFilesTest, StandardLibraryAndFixturesAreTypeLibraries)
{
    // Checks both a file copied next to the program and a fixture compiled from IDL.
    for (const fs::path& file : {BinDir() / "stdole2.tlb", Fixture("basic")}) {
        SCOPED_TRACE(file.string());
        // The first four bytes are compared with the type library signature. An unreadable file
        // makes ReadFile return "", so its empty prefix fails the check as well.
        EXPECT_EQ(ReadFile(file).substr(0, 4), "MSFT");
    }
}

// Java shaped like the generated files (a proxy, a record, a control class, an event class)
// compiles against the stub runtime; a broken file does not, and javac's message says where.
TEST(CompileJavaTest, GeneratedShapesCompileAgainstTheStubs)
{
    TempDir dir;
    WriteFile(
        dir / "p/IFoo.java",
        "package p;\r\n"
        "public interface IFoo extends java.io.Serializable {\r\n"
        "  public int bar  (\r\n"
        "              String a) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;\r\n"
        "  String IID = \"00020400-0000-0000-C000-000000000046\";\r\n"
        "}\r\n");
    WriteFile(
        dir / "p/IFooProxy.java",
        "package p;\r\n"
        "import com.tovu.plenar.interop.*;\r\n"
        "public class IFooProxy extends com.tovu.plenar.interop.Dispatch implements p.IFoo, "
        "java.io.Serializable {\r\n"
        "  public IFooProxy(String CLSID, String host, AuthInfo authInfo) throws "
        "java.net.UnknownHostException, java.io.IOException{\r\n"
        "    super(CLSID, IFoo.IID, host, authInfo);\r\n"
        "  }\r\n"
        "  public IFooProxy() {}\r\n"
        "  public IFooProxy(Object obj) throws java.io.IOException {\r\n"
        "    super(obj, IFoo.IID);\r\n"
        "  }\r\n"
        "  public int bar  (\r\n"
        "              String a) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{\r\n"
        "    com.tovu.plenar.interop.Variant[] parameters = {a == null ? new Variant(\"a\", 10, 0x80020004L) "
        ": new Variant(\"a\", 12, a),};\r\n"
        "    while(true) {\r\n"
        "      try {\r\n"
        "        return invoke(\"bar\", 1, 1, parameters).getI4();\r\n"
        "      } catch(com.tovu.plenar.interop.AutomationException automationException) {\r\n"
        "        if(automationException.getCode() != 0x80010001L) {\r\n"
        "          throw automationException;\r\n"
        "        }\r\n"
        "      }\r\n"
        "    }\r\n"
        "  }\r\n"
        "  public p.Point pt() throws java.io.IOException, com.tovu.plenar.interop.AutomationException{\r\n"
        "    Object tovu_retVal[] = { null };\r\n"
        "    Object tovu_parameters[] = { new Integer(1033), new Variant(\"x\", "
        "com.tovu.plenar.interop.Variant.VT_ERROR ), tovu_retVal };\r\n"
        "    vtblInvoke(\"pt\", 8, tovu_parameters);\r\n"
        "    java.util.Enumeration e = new com.tovu.plenar.interop.VariantEnumeration(invoke(\"_NewEnum\", "
        "-4, 1, new Variant[0]).getVARIANT());\r\n"
        "    Object wrapper = ObjectWrapper.createObjectFromProgID(tovu_retVal[0]);\r\n"
        "    return (p.Point)invoke(\"pt\", 2, 2, new Variant[0]).getRECORD();\r\n"
        "  }\r\n"
        "  static {\r\n"
        "    com.tovu.plenar.interop.InterfaceDesc.add(true, \"11111111-0000-0000-0000-000000000000\", "
        "p.IFooProxy.class, null, 7, new com.tovu.plenar.interop.MemberDesc[] {\r\n"
        "        new com.tovu.plenar.interop.MemberDesc(\"bar\",\r\n"
        "            new Class[] { String.class, },\r\n"
        "            new com.tovu.plenar.interop.Param[] { \r\n"
        "              new com.tovu.plenar.interop.Param(\"a\", 8, 2, 8, null, null, false), \r\n"
        "              new com.tovu.plenar.interop.Param(\"r\", 3, 20, 8, null, null, false) }),\r\n"
        "});\r\n"
        "  }\r\n"
        "}\r\n");
    WriteFile(
        dir / "p/Point.java",
        "package p;\r\n"
        "import com.tovu.plenar.interop.*;\r\n"
        "public class Point implements java.io.Serializable {\r\n"
        "  public int x;\r\n"
        "  static {       com.tovu.plenar.interop.StructDesc.add(new "
        "com.tovu.plenar.interop.StructDesc(\"g\",\r\n"
        "        \"l\", 1, 0, p.Point.class, new com.tovu.plenar.interop.Param[] {\r\n"
        "          new com.tovu.plenar.interop.Param(\"x\", 3, 0, null),\r\n"
        "          new com.tovu.plenar.interop.Param(\"y\", 3, 1, new int[] {3, 4, }),\r\n"
        "          new com.tovu.plenar.interop.Param(\"z\", 36, 0, 1, \"g\", p.Point.class, null),} ));\r\n"
        "  }\r\n"
        "}\r\n");
    WriteFile(dir / "p/Ctl.java",
              "package p;\r\n"
              "import com.tovu.plenar.interop.*;\r\n"
              "public class Ctl extends com.tovu.plenar.interop.Ocx implements "
              "com.tovu.plenar.interop.RemoteObjRef, p.IFoo {\r\n"
              "  private static final String CLSID = \"c\";\r\n"
              "  private p.IFooProxy d_IFooProxy = null;\r\n"
              "  public com.tovu.plenar.interop.Dispatch getPondrelDispatch() {  return d_IFooProxy; }\r\n"
              "  public Ctl() { super(CLSID); }\r\n"
              "  public Ctl(Object o) { super(CLSID, o); }\r\n"
              "  public void addNotify() {\r\n"
              "    super.addNotify();\r\n"
              "    try {\r\n"
              "      d_IFooProxy = new p.IFooProxy(super.getObjRef());\r\n"
              "      zz_doQueuedSets(\"d_IFooProxy\", d_IFooProxy);\r\n"
              "      d_IFooProxy.addListener(\"g\", this, this);\r\n"
              "    } catch(java.io.IOException ioe) {\r\n"
              "      throw new RuntimeException(\"Unexpected: \" + ioe);\r\n"
              "    }\r\n"
              "  }\r\n"
              "  public void release() { com.tovu.plenar.interop.Cleaner.release(d_IFooProxy); }\r\n"
              "  public int bar  (\r\n"
              "              String a) throws java.io.IOException, "
              "com.tovu.plenar.interop.AutomationException {\r\n"
              "    if(d_IFooProxy == null) {\r\n"
              "      zz_queueSet(\"d_IFooProxy\", \"setBar\", (int)1);\r\n"
              "      int[] retVal = new int[1];\r\n"
              "      zz_get(\"Bar\", retVal);\r\n"
              "      return retVal[0];\r\n"
              "    }\r\n"
              "    try {\r\n"
              "      return d_IFooProxy.bar(a);\r\n"
              "    } catch(com.tovu.plenar.interop.AutomationException automationException) {\r\n"
              "      automationException.fillInStackTrace();\r\n"
              "      throw automationException;\r\n"
              "    }\r\n"
              "  }\r\n"
              "}\r\n");
    // All four files are compiled together, so the proxy, record and control class resolve against
    // each other and against the stubs. On failure javac's messages are printed.
    JavaCompileResult good = CompileJava(dir.path());
    EXPECT_TRUE(good.ok) << good.output;

    // The broken file goes into the same folder, so the second run compiles the good files again
    // along with it and must still fail.
    WriteFile(dir / "q/Broken.java", "package q;\r\npublic class Broken { int x = ; }\r\n");
    JavaCompileResult bad = CompileJava(dir.path());
    EXPECT_FALSE(bad.ok);
    // The file's lines are separated by CR LF, and the bad expression lies on its second line,
    // which javac reports as "Broken.java:2".
    EXPECT_NE(bad.output.find("Broken.java:2"), std::string::npos) << bad.output;
}

TEST(CompileJavaTest, AFolderWithoutJavaIsAFailure)
{
    TempDir dir;
    // A folder holding no .java file counts as a failed compile with a message of its own, not as
    // an empty success.
    JavaCompileResult result = CompileJava(dir.path());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.output.find("no .java file"), std::string::npos);
}

}  // namespace
}  // namespace drevik::test
