// The generator refuses wrong schemas with the file and line of the fault,
// and leaves no output behind.

#include <gtest/gtest.h>

#include <string>

#include "tools/testing/test_support.h"

namespace {

struct Outcome {
  int status;
  std::string output;
};

Outcome Generate(const zel_test::TempDir& dir, const std::string& package, const std::string& text,
                 const std::string& import_text = "") {
  EXPECT_TRUE(zel_test::WriteTextFile(dir / (package + ".schema"), text));
  std::vector<std::string> argv = {SCHEMA_GEN_PATH, dir.path(), dir / (package + ".schema")};
  if (!import_text.empty()) {
    EXPECT_TRUE(zel_test::WriteTextFile(dir / "imported.schema", import_text));
    argv.push_back(dir / "imported.schema");
  }
  Outcome outcome;
  outcome.status = zel_test::RunProgram(argv, dir.path(), &outcome.output);
  return outcome;
}

TEST(SchemaGen, WrongSchemasAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"package p version 64;\nrecord R { int a; int a; }\n", "p.schema:2: field 'a' declared twice"},
      {"package p version 64;\nrecord R {\n  Unknown a;\n}\n", "p.schema:3: unknown type 'Unknown'"},
      {"package p version 64;\nrecord R { vector<bool> flags; }\n", "p.schema:2: a vector of bool"},
      {"package p version 64;\nenum E { A = 2; B = 1; }\nrecord R { E e; }\n",
       "p.schema:2: enumeration 'E' is not in ascending order"},
      {"package p version 64;\nrecord R { int a check(len > 4); }\n", "p.schema:2: a length check needs a fixed text"},
      {"package p version 64;\nrecord R { R inner; }\n", "p.schema:2: record 'R' contains itself"},
      {"package p version 64;\nrecord A { B b; }\nrecord B { A a; }\n", "contain each other"},
      {"package p version 64;\nrecord R { int delete; }\n", "p.schema:2: 'delete' is a C++ keyword"},
      {"package p version 64;\nrecord R { long a -> Nowhere.id; }\n", "foreign key to unknown record 'Nowhere'"},
      {"package p version 64;\nimport q;\nrecord R { int a; }\n", "imported package 'q' was not given"},
      {"package p version 64 pack 8;\n", "p.schema:1: number out of range: 8"},
      {"package p version 64;\nrecord R { int a }\n", "p.schema:2: expected ';' before '}'"},
      {"package p version 64;\n", "package declares no record"},
      {"package other version 64;\nrecord R { int a; }\n", "must be named other.schema"},
  };
  for (const Case& c : cases) {
    zel_test::TempDir dir;
    Outcome outcome = Generate(dir, "p", c.text);
    EXPECT_EQ(outcome.status, 1) << c.text;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    EXPECT_EQ(zel_test::ReadTextFile(dir / "p.h"), "");
  }
}

TEST(SchemaGen, ImportedTypesResolveAndOwnNamesComeFirst) {
  zel_test::TempDir dir;
  const std::string imported = "package imported version 64;\nrecord Row { int id; }\nenum Kind { K0 = 0; }\n";
  Outcome ok =
      Generate(dir, "p", "package p version 64;\nimport imported;\nrecord R { Row row; Kind kind; }\n", imported);
  EXPECT_EQ(ok.status, 0) << ok.output;
  std::string source = zel_test::ReadTextFile(dir / "p.cpp");
  EXPECT_NE(source.find("MD_CLASS, \"imported\", \"Row\""), std::string::npos);
  EXPECT_NE(source.find("&md_enum_Kind"), std::string::npos);
  EXPECT_NE(zel_test::ReadTextFile(dir / "p.h").find("#include \"md/imported.h\""), std::string::npos);

  // The own package's declaration of a name wins over an import's.
  Outcome own = Generate(
      dir, "p", "package p version 64;\nimport imported;\nrecord Row { int x; }\nrecord R { Row row; }\n", imported);
  EXPECT_EQ(own.status, 0) << own.output;
  EXPECT_NE(zel_test::ReadTextFile(dir / "p.cpp").find("MD_CLASS, nullptr, \"Row\""), std::string::npos);
}

}  // namespace

// A package name may start with underscores; its C++ symbols do not.
TEST(SchemaGen, LeadingUnderscoresStayInTheNameButNotInSymbols) {
  zel_test::TempDir dir;
  ASSERT_EQ(Generate(dir, "__journal", "package __journal version 64;\nrecord Line { int code; }\n").status, 0);
  const std::string header = zel_test::ReadTextFile(dir / "__journal.h");
  const std::string source = zel_test::ReadTextFile(dir / "__journal.cpp");
  EXPECT_NE(header.find("extern const MdPackageDef md_package_journal;"), std::string::npos) << header;
  EXPECT_NE(source.find("md_package_journal = {\"__journal\""), std::string::npos) << source;
  EXPECT_EQ((header + source).find("_journal_"), std::string::npos);
  EXPECT_EQ((header + source).find("md_package___"), std::string::npos);
}
