/*
 * Checks how CLRInfos turns a grammar document, or the bytes of an already compiled image, into an
 * LRTableImage, and what it refuses. The fixture's expression grammar is the common input: tests
 * load it whole or with one spot edited, then follow the image's pointers the way CLRParser does.
 * An image belongs to the loader that made it, so a loader has to stay in scope while its image is
 * read, and loading again invalidates the earlier pointer. Two further tests pass buffers with no
 * terminator, to show that the given length alone bounds the reading.
 */
#include "base/lr/lr_infos.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/lr/lr_image_bytes.h"
#include "base/testing/lr_test_fixture.h"

namespace {

const LRTableImage* Load(CLRInfos& infos, const std::string& text) {
  return infos.LoadFromBuffer(text.data(), static_cast<int>(text.size()));
}

// The first action of `state` on `symbol`, or null.
const LRTransEntry* FirstActionOn(const LRTableImage* image, int state, int symbol) {
  // A linear walk that does not rely on the sorting, so it can check the dense table
  // independently. Unlike CLRParser::FindAction, it still answers an action when the pair has
  // several.
  const LRStateRange& range = image->states_begin[state];
  for (const LRTransEntry* t = range.begin; t != range.end; ++t) {
    if (t->symbol->input_id == symbol) return t;
  }
  return nullptr;
}

// The document with the first occurrence of `from` replaced by `to`.
std::string Edited(const std::string& from, const std::string& to) {
  std::string text = lr_fixture::ExpressionDocument();
  size_t at = text.find(from);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. Without this check an edit that matches nothing would hand back the unchanged
  // document unnoticed.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(LRInfos, CompilesOneContiguousImage) {
  CLRInfos infos;
  const LRTableImage* image = Load(infos, lr_fixture::ExpressionDocument());
  ASSERT_NE(image, nullptr);
  const char* base = reinterpret_cast<const char*>(image);

  // Tables follow the header in order, the pool last, all inside the block.
  EXPECT_EQ(image->pool_end - base, image->total_size);
  EXPECT_EQ(reinterpret_cast<const char*>(image->symbols_end), reinterpret_cast<const char*>(image->codes_begin));
  // Only an upper bound, because the dense table also has to end before the pool, as checked
  // further down.
  EXPECT_LE(reinterpret_cast<const char*>(image->states_end), image->pool_begin);
  // The closing NUL keeps a read of the pool's last string inside the block.
  EXPECT_EQ(image->pool_end[-1], '\0');

  // Written in reverse order, laid out by id; entities decoded.
  ASSERT_EQ(image->symbols_end - image->symbols_begin, 10);
  // CLRParser indexes symbols_begin directly by input_id, so an entry's position and its id must
  // agree.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(image->symbols_begin[i].input_id, i);
  EXPECT_STREQ(image->symbols_begin[3].name, "'+'");
  EXPECT_STREQ(image->symbols_begin[3].enum_def, "TK_PLUS");
  EXPECT_EQ(image->symbols_begin[6].flags, LR_TYPE_VARIABLE | LR_TYPE_START_SYMBOL);
  ASSERT_EQ(image->end_mark, &image->symbols_begin[5]);
  EXPECT_EQ(image->end_mark->flags, 5);

  // Productions: codes, reduce codes (absent is -1), right-hand links.
  ASSERT_EQ(image->productions_end - image->productions_begin, 7);
  const LRProductionEntry& add = image->productions_begin[1];
  EXPECT_STREQ(add.expression, "E -> E '+' T");
  EXPECT_EQ(add.left, &image->symbols_begin[lr_fixture::kE]);
  // -1 is the value CLRParser::Step tests for before it calls the reduce callback.
  EXPECT_EQ(add.reduct_code_index, -1);
  ASSERT_EQ(add.right_end - add.right_begin, 3);
  EXPECT_EQ(add.right_begin[1].symbol, &image->symbols_begin[lr_fixture::kPlus]);
  EXPECT_EQ(add.right_begin[1].code, &image->codes_begin[1]);
  // A position without a bound code has a null link, which CLRParser::BindCodes skips.
  EXPECT_EQ(add.right_begin[0].code, nullptr);
  EXPECT_EQ(image->productions_begin[6].reduct_code_index, 9);
  EXPECT_STREQ(image->codes_begin[2].text, "p_vm->Mul();");
  // Right-hand entries of neighbouring productions share one array, so the end of production 1 is
  // the start of production 2.
  EXPECT_EQ(add.right_end, image->productions_begin[2].right_begin);

  // Every state's actions form one run sorted by symbol id.
  ASSERT_EQ(image->states_end - image->states_begin, 12);
  // Counts the actions reached through the state ranges. Since each must carry its range's own
  // state, no two states can share one, and a total equal to the table's size means none is left
  // out.
  size_t covered = 0;
  for (const LRStateRange* s = image->states_begin; s != image->states_end; ++s) {
    EXPECT_EQ(s->state, s - image->states_begin);
    for (const LRTransEntry* t = s->begin; t != s->end; ++t) {
      EXPECT_EQ(t->state_from, s->state);
      if (t + 1 != s->end) {
        // The binary search in FindActionInRange depends on this order. Strictly rising ids also
        // show that no pair in this document has two actions.
        EXPECT_LT(t->symbol->input_id, t[1].symbol->input_id);
      }
      ++covered;
    }
  }
  EXPECT_EQ(covered, static_cast<size_t>(image->trans_end - image->trans_begin));
  const LRTransEntry* accept = FirstActionOn(image, 1, lr_fixture::kEnd);
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(accept->type, LR_ACTION_ACCEPT);
  // Accepting reduces this production first, so CLRParser::Run fails when an accept action has no
  // production.
  EXPECT_EQ(accept->production, image->productions_begin);
  EXPECT_EQ(image->states_begin[0].begin->production, nullptr);

  // The dense table names the same single action of every pair.
  ASSERT_NE(image->dense_actions, nullptr);
  ASSERT_EQ(image->dense_symbols, 10);
  EXPECT_LE(reinterpret_cast<const char*>(image->dense_actions + 12 * 10), image->pool_begin);
  for (int state = 0; state < 12; ++state) {
    for (int symbol = 0; symbol < 10; ++symbol) {
      // Rows are states and columns are symbols: state 1 with symbol 5 reads entry 1 * 10 + 5 =
      // 15. A negative entry means no action; others are indexes into trans_begin.
      const int32_t index = image->dense_actions[state * 10 + symbol];
      const LRTransEntry* expected = FirstActionOn(image, state, symbol);
      EXPECT_EQ(index < 0 ? nullptr : image->trans_begin + index, expected) << state << " " << symbol;
    }
  }
}

TEST(LRInfos, ActionTypesAndOrderWithinAPair) {
  CLRInfos infos;
  // A reduce listed before a shift of the same pair is sorted after it.
  std::string text = lr_fixture::ExpressionDocument();
  // Replacing zero characters inserts the reduce just before the existing shift, giving state 8
  // two actions on '+'.
  text = text.replace(text.find("<lr_trans state_from=\"8\" input=\"&apos;+&apos;\""), 0,
                      "<lr_trans state_from=\"8\" input=\"&apos;+&apos;\" type=\"REDUCE\" production=\"2\"/>");
  const LRTableImage* image = Load(infos, text);
  ASSERT_NE(image, nullptr);
  const LRTransEntry* plus = FirstActionOn(image, 8, lr_fixture::kPlus);
  ASSERT_NE(plus, nullptr);
  // Guards the reads of plus[1] below, which would otherwise leave the state's range.
  ASSERT_NE(plus + 1, image->states_begin[8].end);
  EXPECT_EQ(plus[0].type, LR_ACTION_SHIFT);
  EXPECT_EQ(plus[1].type, LR_ACTION_REDUCE);
  EXPECT_EQ(plus[1].symbol, plus[0].symbol);
  // A pair with several actions has none in the dense table.
  EXPECT_EQ(image->dense_actions[8 * image->dense_symbols + lr_fixture::kPlus], -1);
}

TEST(LRInfos, SecondLoadReplacesTheImage) {
  CLRInfos infos;
  ASSERT_NE(Load(infos, lr_fixture::ExpressionDocument()), nullptr);
  // Ids 0 to 20 make 21 states, within the 46 that 45 actions can reach, so the document is still
  // accepted.
  const LRTableImage* second = Load(infos, Edited("max_state_id=\"11\"", "max_state_id=\"20\""));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->states_end - second->states_begin, 21);
  // State 20 has no actions. Its null begin is what FindActionInRange checks before searching.
  EXPECT_EQ(second->states_begin[20].begin, nullptr);
}

TEST(LRInfos, RefusesDocumentsThatCannotWork) {
  // Limits are probed from just outside: state 12 where 11 is the last, production 7 where 6 is
  // the last. A max_state_id of 46 declares 47 states, one too many, and 2147483647 gives a count
  // that no longer fits in int32_t.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"not XML", "<lr_infos><lr_alphabet>"},
      {"no element", "<?xml version=\"1.0\" ?>"},
      {"empty", ""},
      {"no alphabet", Edited("<lr_alphabet total", "<lr_letters total")},
      {"no productions", Edited("<lr_productions>", "<lr_rules>")},
      {"no codes", Edited("<lr_bind_codes", "<lr_codes")},
      {"no states", Edited("<lr_states", "<lr_state_range")},
      {"no actions", Edited("<lr_trans_area", "<lr_moves")},
      {"undeclared action symbol", Edited("input=\"NUM\"", "input=\"NUMBER\"")},
      {"undeclared left symbol", Edited("left_symbol=\"F\"", "left_symbol=\"G\"")},
      {"undeclared right symbol", Edited("symbol=\"T\"", "symbol=\"U\"")},
      {"no end mark", Edited("TYPE_TERMINATE,TYPE_END_MARK", "TYPE_TERMINATE")},
      {"ids not dense", Edited("input_id=\"9\"", "input_id=\"10\"")},
      {"ids not from 0", Edited("input_id=\"0\"", "input_id=\"10\"")},
      {"min state not 0", Edited("min_state_id=\"0\"", "min_state_id=\"1\"")},
      {"shift to an unknown state", Edited("state_to=\"11\"", "state_to=\"12\"")},
      {"action of an unknown state", Edited("state_from=\"11\"", "state_from=\"-1\"")},
      {"reduce by an unknown production", Edited("production=\"6\"", "production=\"7\"")},
      {"unknown bound code", Edited("bind_code_index=\"2\"", "bind_code_index=\"4\"")},
      {"codes not dense", Edited("<lr_code index=\"3\"", "<lr_code index=\"5\"")},
      {"right length differs", Edited("right_length=\"3\"", "right_length=\"4\"")},
      // A type the parser does not know (the generator writes upper case).
      {"unknown action type", Edited("<lr_trans state_from=\"11\" input=\"&apos;+&apos;\" type=\"REDUCE\"",
                                     "<lr_trans state_from=\"11\" input=\"&apos;+&apos;\" type=\"reduce\"")},
      // 45 actions reach at most 46 states.
      {"more states than the actions reach", Edited("max_state_id=\"11\"", "max_state_id=\"46\"")},
      {"state count of 2^31", Edited("max_state_id=\"11\"", "max_state_id=\"2147483647\"")},
  };
  for (const Case& c : cases) {
    // A new loader per case, so no result depends on an earlier refusal; reuse after a refusal is
    // tested separately below.
    CLRInfos infos;
    EXPECT_EQ(Load(infos, c.text), nullptr) << c.what;
  }
  // Refusal leaves the loader empty and reusable.
  CLRInfos infos;
  ASSERT_NE(Load(infos, lr_fixture::ExpressionDocument()), nullptr);
  EXPECT_EQ(Load(infos, cases[0].text), nullptr);
  EXPECT_NE(Load(infos, lr_fixture::ExpressionDocument()), nullptr);
}

TEST(LRInfos, MalformedTextIsNeverReadPastItsEnd) {
  // Found by fuzzing an older XML library: it read past the NUL after this text.
  const unsigned char kBytes[] = {0x3c, 0x3f, 0x78, 0x6d, 0x6c, 0x3e, 0x3c, 0x73,
                                  0x20, 0x73, 0x74, 0x3d, 0x22, 0x26, 0x4f, 0xf2};
  // The heap block is exactly as long as the text, so a memory checker can report a read even one
  // byte beyond it. A string object would hide that behind its own NUL.
  std::unique_ptr<char[]> exact(new char[sizeof(kBytes)]);
  std::memcpy(exact.get(), kBytes, sizeof(kBytes));
  CLRInfos infos;
  EXPECT_EQ(infos.LoadFromBuffer(exact.get(), static_cast<int>(sizeof(kBytes))), nullptr);
}

TEST(LRInfos, TextNeedNotEndInNul) {
  std::string text = lr_fixture::ExpressionDocument();
  std::unique_ptr<char[]> exact(new char[text.size()]);
  std::memcpy(exact.get(), text.data(), text.size());
  CLRInfos infos;
  // Here the same exact-size block holds a valid document, so the missing NUL must not cause a
  // refusal either.
  EXPECT_NE(infos.LoadFromBuffer(exact.get(), static_cast<int>(text.size())), nullptr);
}

// The bytes a build writes out come back as the same tables, their links
// pointing into the new block; bytes that are not such tables give none.
TEST(LRInfos, TablesComeBackWholeFromTheirBytes) {
  CLRInfos compiled;
  const LRTableImage* original = Load(compiled, lr_fixture::ExpressionDocument());
  ASSERT_NE(original, nullptr);
  const std::string bytes = TableImageBytes(*original);

  // A second loader, so that both images are alive at once and can be compared.
  CLRInfos taken;
  const LRTableImage* image = taken.LoadFromImage(bytes.data(), bytes.size());
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, original);
  // The two images lie at different addresses, so equal bytes show that the written form does not
  // depend on where the block was.
  EXPECT_EQ(TableImageBytes(*image), bytes);
  ASSERT_EQ(image->symbols_end - image->symbols_begin, 10);
  EXPECT_STREQ(image->symbols_begin[3].name, "'+'");
  EXPECT_EQ(image->end_mark, &image->symbols_begin[5]);
  const LRProductionEntry& add = image->productions_begin[1];
  EXPECT_STREQ(add.expression, "E -> E '+' T");
  EXPECT_EQ(add.left, &image->symbols_begin[lr_fixture::kE]);
  EXPECT_EQ(add.right_end - add.right_begin, 3);
  // This lookup passes through the state's range, the action and its symbol, so links between
  // three tables must have been restored.
  const LRTransEntry* shift = FirstActionOn(image, 0, lr_fixture::kNum);
  ASSERT_NE(shift, nullptr);
  EXPECT_EQ(shift->symbol, &image->symbols_begin[lr_fixture::kNum]);

  struct Case {
    const char* what;
    std::string bytes;
  } refused[] = {
      {"empty", std::string()},
      {"one byte short", bytes.substr(0, bytes.size() - 1)},
      {"one byte over", bytes + '\0'},
      {"a link past the end",
       [&] {
         std::string b = bytes;
         // One more than the size, because a link equal to the size could still be a proper end
         // pointer, as pool_end is.
         const uintptr_t past = b.size() + 1;
         // Overwrites just the bytes of trans_end, leaving the total length right, so the refusal
         // has to come from the link itself.
         std::memcpy(b.data() + offsetof(LRTableImage, trans_end), &past, sizeof past);
         return b;
       }()},
  };
  // Loading into `taken` again ends the life of `image`, which must not be read from here on.
  for (const Case& c : refused) EXPECT_EQ(taken.LoadFromImage(c.bytes.data(), c.bytes.size()), nullptr) << c.what;
}

}  // namespace
