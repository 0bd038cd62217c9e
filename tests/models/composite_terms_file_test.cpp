// The composite terms file: files in the older layout (one basic-interval mode for the whole file)
// read as before and keep their terms and events through a rewrite; every term keeps its own mode;
// missing keys take the file's defaults, not a new term's; a shorter rewrite leaves the sections
// beyond the count in place.

#include <gtest/gtest.h>

#include <vector>

#include "models/composite_terms.h"
#include "support/test_support.h"

namespace {

using namespace models;

std::vector<TCompTerm> ReadAll(const std::string& File, const std::string& Prefix = "") {
  std::vector<TCompTerm> terms;
  ReadCompositeTermsFile(File, Prefix, [&](int32_t, int32_t, const TCompTerm& t) {
    terms.push_back(t);
    return true;
  });
  return terms;
}

foundation::Outcome WriteAll(const std::string& File, const std::vector<TCompTerm>& Terms,
                             const std::string& Prefix = "") {
  std::vector<const TCompTerm*> list;
  for (const TCompTerm& t : Terms) list.push_back(&t);
  return WriteCompositeTermsFile(File, Prefix, list);
}

TEST(ModelsCompositeTermsFile, OldLayoutReadsAsBeforeAndSurvivesARewrite) {
  // As the composite-sum window used to write it: the mode only in [Section], "," as decimal
  // point, keys left out.
  const std::string old = testing_support::WriteHomeFile(
      "old.cmss",
      "[Options]\r\nCount=2\r\n[Term0_CONTEXT]\r\n_T=0\r\n[Term0]\r\nHeader=Sun - Jupiter\r\n"
      "Kind=0\r\nZod=2\r\nObj1=0\r\nObj2=5\r\nVNumInp8Value=7,5\r\nVHEditMask1Value=7.3000000000\r\n"
      "VHarmonic=2.0000000000\r\nVSmoothTargetFunction=1\r\nIIINNDEX_Kind=1\r\n"
      "W=0.2500000000\r\nSelected=0\r\n[Section]\r\nVComboBox11ItemIndex=2\r\n"
      "[Term1]\r\nKind=1\r\nPeriod=45.5000000000\r\nCircleOrbis=3.0000000000\r\n");
  const std::vector<TCompTerm> read = ReadAll(old);
  ASSERT_EQ(read.size(), 2u);
  const TCompTerm& a = read[0];
  EXPECT_EQ(a.Header, "Sun - Jupiter");
  EXPECT_EQ(a.Zod, 2);
  EXPECT_EQ(a.Obj2, 5);
  EXPECT_EQ(a.VNumInp8Value, 7.5);
  EXPECT_EQ(a.VHEditMask1Value, 7.3);
  EXPECT_EQ(a.VHEditMask2Value, 5);
  EXPECT_EQ(a.VHarmonic, 2);
  EXPECT_TRUE(a.VSmoothTargetFunction);
  EXPECT_EQ(a.Index.Kind, prices::IndexKindMovingAverage);
  EXPECT_EQ(a.W, 0.25);
  EXPECT_FALSE(a.Selected);
  EXPECT_EQ(read[1].Kind, CompTermKindCycle);
  EXPECT_EQ(read[1].Period, 45.5);
  EXPECT_EQ(read[1].CircleOrbis, 3);
  for (const TCompTerm& t : read) EXPECT_EQ(t.VComboBox11ItemIndex, 2);

  const std::string again = testing_support::TestHome() + "again.cmss";
  ASSERT_TRUE(WriteAll(again, read));
  EXPECT_EQ(ReadAll(again), read);
  const std::string bytes = testing_support::ReadFileBytes(again);
  EXPECT_NE(bytes.find("[Section]\r\nVComboBox11ItemIndex=2\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Obj2=5\r\nVComboBox11ItemIndex=2\r\nVNumInp8Value=7.5000000000\r\n"),
            std::string::npos)
      << bytes;

  // The criteria generation's library gives the same events after a rewrite.
  const std::string library = testing_support::TestDataPath("models/terms.cmss");
  const std::string rewritten = testing_support::TestHome() + "rewritten.cmss";
  ASSERT_TRUE(WriteAll(rewritten, ReadAll(library)));
  CompositeTermGrid grid;
  grid.StepItem = 8;
  std::vector<events::EventRecord> before, after;
  const CompositeTermsResult r1 = GenerateFromCompositeTerms(library, grid, {}, before);
  const CompositeTermsResult r2 = GenerateFromCompositeTerms(rewritten, grid, {}, after);
  EXPECT_EQ(CompositeTermsMessage(r2), CompositeTermsMessage(r1));
  EXPECT_EQ(after.size(), 36u);
  EXPECT_EQ(after, before);
}

TEST(ModelsCompositeTermsFile, EveryTermKeepsItsOwnModeAndOldReadersFindTheLast) {
  std::vector<TCompTerm> terms(3);
  terms[0].VComboBox11ItemIndex = 1;
  terms[1].VComboBox11ItemIndex = 3;
  terms[2].VComboBox11ItemIndex = 2;
  terms[2].Obj1 = 4;
  const std::string file = testing_support::TestHome() + "modes.cmss";
  ASSERT_TRUE(WriteAll(file, terms));
  const std::vector<TCompTerm> read = ReadAll(file);
  ASSERT_EQ(read.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(read[i].VComboBox11ItemIndex, terms[i].VComboBox11ItemIndex);
  foundation::TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadInteger("Section", "VComboBox11ItemIndex", -1), 2);

  // Rewritten with one term: the sections of the others stay, the count says one.
  ASSERT_TRUE(WriteAll(file, {terms[1]}));
  const foundation::TSpecIniFile shorter(file);
  EXPECT_TRUE(shorter.SectionExists("Term2"));
  EXPECT_EQ(shorter.ReadInteger("Section", "VComboBox11ItemIndex", -1), 3);
  ASSERT_EQ(ReadAll(file).size(), 1u);
  EXPECT_EQ(ReadAll(file)[0], terms[1]);

  // Lists under two prefixes share a file; the count is each list's own.
  ASSERT_TRUE(WriteAll(file, terms, "B_"));
  EXPECT_EQ(ReadAll(file, "B_"), terms);
  EXPECT_EQ(ReadAll(file).size(), 1u);
}

TEST(ModelsCompositeTermsFile, MissingKeysTakeTheFilesDefaultsNotANewTermsZeros) {
  const std::string file =
      testing_support::WriteHomeFile("bare.cmss", "[Options]\r\nCount=1\r\n[Term0]\r\n");
  const std::vector<TCompTerm> read = ReadAll(file);
  ASSERT_EQ(read.size(), 1u);
  const TCompTerm fresh;
  TCompTerm expected = fresh;
  expected.VNumInp8Value = 10;
  expected.VHEditMask1Value = expected.VHEditMask2Value = expected.VHEditMask3Value =
      expected.VHEditMask4Value = expected.VHEditMask6Value = 5;
  expected.VComboBox8ItemIndex = expected.VComboBox7ItemIndex = 1;
  expected.VHarmonic = 1;
  expected.VMiddleMoveTwiceFaster = true;
  EXPECT_EQ(read[0], expected);
  EXPECT_EQ(fresh.VHEditMask1Value, 0);
  EXPECT_EQ(fresh.VHarmonic, 0);
}

TEST(ModelsCompositeTermsFile, HeadersKeepTheir255CharactersInAnyScript) {
  std::string russian, long_one;
  for (int i = 0; i < 200; ++i) russian += "Ю";
  for (int i = 0; i < 300; ++i) long_one += i < 250 ? "a" : "Марс";
  std::vector<TCompTerm> terms(2);
  terms[0].Header = russian;
  terms[1].Header = long_one;
  const std::string file = testing_support::TestHome() + "headers.cmss";
  ASSERT_TRUE(WriteAll(file, terms));
  const std::vector<TCompTerm> read = ReadAll(file);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Header, russian);
  EXPECT_EQ(read[1].Header, long_one.substr(0, 250) + "Марс" + "М");
}

}  // namespace
