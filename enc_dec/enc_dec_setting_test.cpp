// The setting file of the scramblers: what a valid entry is, and that a bad
// entry costs only its own algorithm.

#include "enc_dec/enc_dec_setting.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/testing/test_support.h"

namespace {

// The substitution that adds `shift` to every byte value, as hex text.
std::string ShiftSubstitution(int shift) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (int n = 0; n < 256; ++n) {
    // The mask wraps the sum so the table stays a permutation: with shift 3, n = 254 gives 257 &
    // 0xFF = 1, written as "01".
    const int to = (n + shift) & 0xFF;
    text += kDigits[to >> 4];
    text += kDigits[to & 15];
  }
  return text;
}

TEST(EncDecSetting, ParsesKeyAndSubstitutionAndComputesTheInverse) {
  enc_dec::ScrambleKey key;
  ASSERT_TRUE(enc_dec::ParseScrambleKey("0A1b2C3d", ShiftSubstitution(3).c_str(), &key));
  // Upper and lower case digits mix here, and the first pair must land in the most significant
  // byte.
  EXPECT_EQ(key.key, 0x0A1B2C3Du);
  for (int n = 0; n < 256; ++n) {
    EXPECT_EQ(key.forward[n], (n + 3) & 0xFF);
    // Going through forward and back must return n: for 254, forward gives 1 and inverse[1] gives
    // 254.
    EXPECT_EQ(key.inverse[key.forward[n]], n);
  }
}

TEST(EncDecSetting, RefusesMalformedEntries) {
  std::string repeated = ShiftSubstitution(0);
  // Digits 2 and 3 are entry 1, so the text keeps 512 valid digits and only the permutation check
  // can refuse it.
  repeated.replace(2, 2, "00");  // 0 twice, 1 never
  struct Case {
    const char* what;
    const char* key;
    std::string substitution;
  };
  // Each row breaks one rule and keeps the other text valid, so a wrong acceptance points at that
  // rule. "+1234567" has the right length of 8 and must fail on its sign.
  const Case cases[] = {
      {"short key", "1234567", ShiftSubstitution(0)},
      {"long key", "123456789", ShiftSubstitution(0)},
      {"key not hex", "1234567g", ShiftSubstitution(0)},
      {"key with sign", "+1234567", ShiftSubstitution(0)},
      {"no key", nullptr, ShiftSubstitution(0)},
      {"short substitution", "12345678", ShiftSubstitution(0).substr(2)},
      {"long substitution", "12345678", ShiftSubstitution(0) + "00"},
      {"substitution not hex", "12345678", "x" + ShiftSubstitution(0).substr(1)},
      {"not a permutation", "12345678", repeated},
  };
  for (const Case& c : cases) {
    enc_dec::ScrambleKey key;
    // 7 differs from the default 0, so both a reset and a partly stored key would show.
    key.key = 7;
    EXPECT_FALSE(enc_dec::ParseScrambleKey(c.key, c.substitution.c_str(), &key)) << c.what;
    EXPECT_EQ(key.key, 7u) << c.what;
  }
  enc_dec::ScrambleKey key;
  EXPECT_FALSE(enc_dec::ParseScrambleKey("12345678", nullptr, &key));
}

TEST(EncDecSetting, EachAlgorithmStandsOrFallsByItsOwnEntry) {
  zel_test::TempDir dir;
  const std::string path = dir / "vexo_enc_dec.xml";
  const std::string good = "key=\"01020304\" substitution=\"" + ShiftSubstitution(1) + "\"";
  struct Case {
    const char* what;
    std::string text;
    bool first;
    bool second;
  };
  // In "first bad" the key is too short and the substitution is absent. In "not XML" the root is
  // never closed, so the whole document fails to load and its good entry is lost too.
  const Case cases[] = {
      {"both", "<vexo_enc_dec><enc_dec_1 " + good + "/><enc_dec_2 " + good + "/></vexo_enc_dec>", true, true},
      {"second only", "<vexo_enc_dec><enc_dec_2 " + good + "/></vexo_enc_dec>", false, true},
      {"first bad", "<vexo_enc_dec><enc_dec_1 key=\"0102\"/><enc_dec_2 " + good + "/></vexo_enc_dec>", false, true},
      {"not XML", "<vexo_enc_dec><enc_dec_1 " + good + "/>", false, false},
      {"empty file", "", false, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(zel_test::WriteTextFile(path, c.text));
    const enc_dec::EncDecSetting setting = enc_dec::ReadEncDecSetting(path.c_str());
    EXPECT_EQ(setting.enc_dec_1.has_value(), c.first) << c.what;
    EXPECT_EQ(setting.enc_dec_2.has_value(), c.second) << c.what;
  }
  // This name is never written, so the load fails and both entries stay empty.
  const enc_dec::EncDecSetting missing = enc_dec::ReadEncDecSetting((dir / "missing.xml").c_str());
  EXPECT_FALSE(missing.enc_dec_1 || missing.enc_dec_2);
}

}  // namespace
