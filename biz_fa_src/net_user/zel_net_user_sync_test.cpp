// One-key sync of the network user against the loopback test server: the
// check, the upload of the set's journals, and the full download.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/codecs/md5.h"
#include "base/files/file_path.h"
#include "base/files/file_sys_util.h"
#include "biz_fa_src/net_user/net_scramble.h"
#include "biz_fa_src/testing/net_user_fixture.h"

namespace {

using zel_test::NetUserTest;

// Takes exactly the characters of the text, without a closing NUL, so sizes and digests match the
// file contents.
std::vector<char> Bytes(const std::string& text) { return std::vector<char>(text.begin(), text.end()); }

// An empty vector may have a null data pointer, so a valid pointer with length 0 is passed
// instead.
std::string Md5Of(const std::vector<char>& bytes) {
  CMd5 md5;
  return md5.Md5String(bytes.empty() ? "" : bytes.data(), static_cast<int64_t>(bytes.size()));
}

std::vector<char> FileBytes(const std::string& path) {
  std::vector<char> bytes;
  CFilePath(path).ReadAll(bytes);
  return bytes;
}

class NetUserSyncTest : public NetUserTest {
 protected:
  // Two journals in the history folder, listed in the set's local actions.
  void AddTwoJournals() {
    const std::string history = set_dir_ + "/history";
    CFileSysUtil().CreateDirectoryChain(history);
    // Journal lines: Base64 text, each ended by CR LF.
    std::string second;
    // The lines grow with the number: 10 of 11 bytes, 90 of 12 and 100 of 13, which makes a
    // journal of 2490 bytes.
    for (int i = 0; i < 200; ++i) second += "AAEC" + std::to_string(i) + "+/x=\r\n";
    const std::vector<std::vector<char>> contents = {Bytes("MTIz\r\nNDU2\r\n"), Bytes(second)};
    for (size_t i = 0; i < contents.size(); ++i) {
      const std::string path = history + "/0000000" + std::to_string(i + 1) + "_x.act";
      // A fatal assertion in a helper leaves only the helper; the test that calls it checks the
      // count of segments itself.
      ASSERT_TRUE(CFilePath(path).WriteAll(contents[i], true));
      finace_->add_history_act_seg(path.c_str());  // listed even where the list file is not written
    }
  }
  // The check request the sync builds from the set and the network account.
  OKSCheck CheckOfSet(CZELNetUser* net) {
    OKSCheck check;
    check.user.login = net->get_net_cfg()->net_user_login;
    // The password is taken as the configuration holds it, which is already scrambled; it must not
    // be scrambled again here.
    check.user.password = net->get_net_cfg()->net_user_pw;
    // The digests keep the order of the local list, and the test compares them in that order.
    for (const ZelActSegment& segment : finace_->get_local_action()->vec_act_seg) {
      check.vec_local_md5.push_back(segment.md5);
    }
    return check;
  }
};

TEST_F(NetUserSyncTest, TheCheckListsTheJournalsAndTheUploadSendsExactlyThoseFiles) {
  AddTwoJournals();
  // A copy, so the later comparisons hold on to the paths and digests as they were before the
  // sync.
  const std::vector<ZelActSegment> local = finace_->get_local_action()->vec_act_seg;
  ASSERT_EQ(local.size(), 2u);
  OKSChkResp wanted;
  // The server asks for both journals, in the order of the local list; the index comparison of the
  // uploads further down relies on this.
  wanted.vec_upload_md5 = {local[0].md5, local[1].md5};
  server_.Answer("OKSCheck", wanted);
  OKSUploadResp taken;
  taken.srv_action_count = 1;
  server_.Answer("OKSUpload", taken);
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({"OKSCheck", "OKSUpload"}), &net);
  // Must come before CheckOfSet, which reads the login and password out of the configuration.
  ASSERT_TRUE(net->set_login_info("u", "secret", true));

  // The test owns this record until mem_free. It is kept through the upload loop, which walks its
  // list of wanted digests.
  OKSChkResp* checked = net->one_key_sync_check(CheckOfSet(net.Get()));
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(checked->err_code, 0);
  const auto checks = server_.Requests<OKSCheck>("OKSCheck");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].vec_local_md5, (std::vector<std::string>{local[0].md5, local[1].md5}));
  EXPECT_EQ(checks[0].user.login, "u");
  // What travels in the check is the scrambled form, not the password as it was typed.
  EXPECT_EQ(checks[0].user.password, ScrambleWithMask("secret", zel_test::kTestScrambleMask));

  // Plays the part of the caller: each wanted digest is looked up among the local journals, and
  // the file found goes out in a request of its own.
  for (const std::string& md5 : checked->vec_upload_md5) {
    const auto segment =
        std::find_if(local.begin(), local.end(), [&md5](const ZelActSegment& s) { return s.md5 == md5; });
    // A digest that matches no local journal ends the test here, before the end iterator could be
    // dereferenced.
    ASSERT_NE(segment, local.end());
    OKSUpload upload;
    upload.user = checks[0].user;
    OKSSegFile file;
    file.file = segment->file;
    file.md5 = segment->md5;
    file.vec_data = FileBytes(segment->file);
    upload.vec_seg_file.push_back(file);
    OKSUploadResp* result = net->one_key_sync_upload(upload);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->err_code, 0);
    // Shows that the server's record was copied into the result, not just its error code.
    EXPECT_EQ(result->srv_action_count, 1);
    net->mem_free(MdClassOf<OKSUploadResp>(), result);
  }
  net->mem_free(MdClassOf<OKSChkResp>(), checked);

  const auto uploads = server_.Requests<OKSUpload>("OKSUpload");
  // Two wanted digests give two requests with one file each, so request i must hold journal i byte
  // for byte.
  ASSERT_EQ(uploads.size(), 2u);
  for (size_t i = 0; i < uploads.size(); ++i) {
    ASSERT_EQ(uploads[i].vec_seg_file.size(), 1u);
    EXPECT_EQ(uploads[i].vec_seg_file[0].file, local[i].file);
    EXPECT_EQ(uploads[i].vec_seg_file[0].md5, local[i].md5);
    EXPECT_EQ(uploads[i].vec_seg_file[0].vec_data, FileBytes(local[i].file));
  }
  // Each entry is the destroy flag and the text. The answered check leaves one opening message,
  // and each of the two uploads adds an opening and a closing one: 1 + 2 * 2 = 5.
  EXPECT_EQ(Views(), (std::vector<std::string>{"0:执行一键同步检查....", "0:同步上传......", "1:同步上传完成",
                                               "0:同步上传......", "1:同步上传完成"}));
}

// An unknown network user: the check passes the server's 5 on, which sends
// the caller to the network login prompt; the indicator stays open for it.
TEST_F(NetUserSyncTest, AWrongNetworkUserComesBackAsCodeFive) {
  OKSChkResp refused;
  refused.err_code = 5;
  refused.err_description = "错误的网络用户";
  server_.Answer("OKSCheck", refused);
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({"OKSCheck"}), &net);
  // No login was set, which does not matter here: the server gives its prepared refusal whatever
  // the request holds.
  OKSChkResp* checked = net->one_key_sync_check(CheckOfSet(net.Get()));
  ASSERT_NE(checked, nullptr);
  // The 5 is the server's own code. A refusal in a proper reply record is passed on unchanged and
  // is not turned into the bad-reply code 16.
  EXPECT_EQ(checked->err_code, 5);
  EXPECT_EQ(checked->err_description, "错误的网络用户");
  net->mem_free(MdClassOf<OKSChkResp>(), checked);
  EXPECT_EQ(Views(), (std::vector<std::string>{"0:执行一键同步检查...."}));
}

TEST_F(NetUserSyncTest, AnUploadWithoutAnAnswerStillClosesTheIndicator) {
  CRefPtr<CZELNetUser> net;
  // The route exists, but no OKSUpload reply was prepared, so the result must come from the
  // bad-reply branch.
  StartNetUser(server_.Routes({"OKSUpload"}), &net);
  OKSUploadResp* result = net->one_key_sync_upload(OKSUpload());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->err_code, 16);
  net->mem_free(MdClassOf<OKSUploadResp>(), result);
  // The closing message follows although the upload failed; without it the indicator would stay on
  // the screen.
  EXPECT_EQ(Views(), (std::vector<std::string>{"0:同步上传......", "1:同步上传完成"}));
}

// The served journals land in the history folder under their own names,
// and only when every one matches its digest.
TEST_F(NetUserSyncTest, AFullDownloadWritesOnlyJournalsThatMatchTheirDigests) {
  const std::vector<char> first = Bytes("TWFu\r\n");
  const std::vector<char> second = Bytes("second journal");
  // The served digest is put in lower case to show that the comparison with the computed one does
  // not depend on the case of the hex digits.
  std::string lower = Md5Of(second);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  struct Case {
    const char* what;
    std::string second_md5;
    int32_t err_code;
    bool written;
  };
  // In the second case the second journal carries the digest of the first one's bytes. The first
  // journal still matches, yet neither may be written: the download is stored whole or not at all.
  const Case cases[] = {
      {"both match", lower, 0, true},
      {"the second does not", Md5Of(first), 16, false},
  };
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({"OKSFullDownload"}), &net);
  // The round number goes into the file names, a0 and b0, then a1 and b1, so files written in the
  // first round cannot be taken for files of the second.
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string a = "a" + std::to_string(round) + ".act";
    // The counter moves on only here, after both names of the round have used it.
    const std::string b = "b" + std::to_string(round++) + ".act";
    OKSFullDownloadResp served;
    served.vec_seg_file.resize(2);
    // A full Windows path and a path that climbs out of the folder: of both, only the last part
    // may be used as the name inside the history folder.
    served.vec_seg_file[0].file = "C:\\zel\\history\\" + a;
    served.vec_seg_file[0].md5 = Md5Of(first);
    served.vec_seg_file[0].vec_data = first;
    served.vec_seg_file[1].file = "../../" + b;
    served.vec_seg_file[1].md5 = c.second_md5;
    served.vec_seg_file[1].vec_data = second;
    server_.Answer("OKSFullDownload", served);
    OKSFullDownload request;
    request.user.login = "u";
    request.reason = "new computer";
    OKSFullDownloadResp* result = net->one_key_sync_full_download(request);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->err_code, c.err_code);
    // The list comes back complete even when nothing was stored, so its size does not tell whether
    // the journals were written; the error code does.
    EXPECT_EQ(result->vec_seg_file.size(), 2u);
    net->mem_free(MdClassOf<OKSFullDownloadResp>(), result);
    const std::string history = set_dir_ + "/history/";
    // Both files are checked against the same flag, which catches a first journal written before
    // the second was found bad.
    EXPECT_EQ(CFileSysUtil::FileExists(history + a), c.written);
    EXPECT_EQ(CFileSysUtil::FileExists(history + b), c.written);
    if (c.written) {
      EXPECT_EQ(FileBytes(history + a), first);
      EXPECT_EQ(FileBytes(history + b), second);
    }
  }
  // From the history folder, "../../b0.act" would end up here, one level above the set's folder.
  EXPECT_FALSE(CFileSysUtil::FileExists(set_dir_ + "/../b0.act"));
  EXPECT_EQ(server_.Requests<OKSFullDownload>("OKSFullDownload")[0].reason, "new computer");
  // Unlike the check and the upload, the full download posts no progress messages.
  EXPECT_TRUE(Views().empty());
}

// A served journal named like one in the history folder once replaced it.
TEST_F(NetUserSyncTest, AFullDownloadNeverReplacesAJournalOfTheHistory) {
  const std::string history = set_dir_ + "/history";
  ASSERT_TRUE(CFileSysUtil().CreateDirectoryChain(history));
  const std::vector<char> mine = Bytes("mine\r\n");
  const std::vector<char> also_mine = Bytes("also mine\r\n");
  const std::vector<char> theirs = Bytes("theirs\r\n");
  const std::vector<char> same = Bytes("same\r\n");
  // Both a.act and a_1.act are taken beforehand, so the search for a free name has to go past its
  // first try and reach a_2.act.
  ASSERT_TRUE(CFilePath(history + "/a.act").Write(mine.data(), mine.size(), true));
  ASSERT_TRUE(CFilePath(history + "/a_1.act").Write(also_mine.data(), also_mine.size(), true));
  // This file gets the same bytes as the served b.act, the case in which no second copy is wanted.
  ASSERT_TRUE(CFilePath(history + "/b.act").Write(same.data(), same.size(), true));
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({"OKSFullDownload"}), &net);
  OKSFullDownloadResp served;
  for (const auto& [name, data] : {std::pair{"a.act", theirs}, std::pair{"b.act", same}}) {
    OKSSegFile segment;
    segment.file = name;
    // Both digests are right, so the outcome depends only on the clash of names.
    segment.md5 = Md5Of(data);
    segment.vec_data = data;
    served.vec_seg_file.push_back(segment);
  }
  server_.Answer("OKSFullDownload", served);
  OKSFullDownload request;
  request.user.login = "u";
  OKSFullDownloadResp* result = net->one_key_sync_full_download(request);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->err_code, 0);
  ASSERT_EQ(result->vec_seg_file.size(), 2u);
  // The result names the place where the journal really lies, not the name the server sent; a
  // caller must go on with this path.
  EXPECT_EQ(result->vec_seg_file[0].file, history + "/a_2.act");  // stored under a free name
  EXPECT_EQ(result->vec_seg_file[1].file, history + "/b.act");    // the same bytes were there
  net->mem_free(MdClassOf<OKSFullDownloadResp>(), result);
  // The two older journals keep their bytes; the served one lies beside them under the new name.
  EXPECT_EQ(FileBytes(history + "/a.act"), mine);
  EXPECT_EQ(FileBytes(history + "/a_1.act"), also_mine);
  EXPECT_EQ(FileBytes(history + "/a_2.act"), theirs);
  EXPECT_EQ(FileBytes(history + "/b.act"), same);
  // A served journal that is already there byte for byte must not leave a numbered duplicate.
  EXPECT_FALSE(CFileSysUtil::FileExists(history + "/b_1.act"));
}

}  // namespace
