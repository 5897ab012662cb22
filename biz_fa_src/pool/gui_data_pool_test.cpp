/*
 * Drives a CGuiDataPool through subscriptions, batches and notifications and checks what its
 * listeners are told. Subscriptions here register Display, which appends one text line per call to
 * g_calls, so a test can compare whole call sequences, order included. RecordingProvider notes
 * what the pool asks for and supplies no data. The table of edge cases runs on pools without a
 * root; the later tests need the test root for its lock factory, metadata and XML engine. The pool
 * keeps its lock from BeginUpdate to the matching EndUpdate, and several tests rest on that.
 */
#include "biz_fa_src/pool/gui_data_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "host/testing/test_root.h"
#include "md/accounting_dto.h"
#include "tools/testing/test_support.h"

namespace {

// Every display call, as "<owner> <type> <item's cur_user>".
std::vector<std::string> g_calls;

// The owner is read as text, so a test may subscribe only with a char array such as kPage. The
// line is built during the call and therefore keeps the value the item had at that moment.
void Display(GuiDataListener* listener, const MdClassDef* type, void* data) {
  std::string call = std::string(static_cast<const char*>(listener->owner)) + " " + type->name;
  // The data is untyped, so the descriptor is compared before the cast. An item with an empty user
  // still adds the space, which is why some expected lines end in one: "page LogContext ".
  if (type == MdClassOf<LogContext>()) call += std::string(" ") + static_cast<LogContext*>(data)->cur_user;
  g_calls.push_back(call);
}

// The strings are copies, so a record doesn't depend on the pointers the pool passed in.
struct Fetch {
  std::string owner, name;
  intptr_t argument;
};

class RecordingProvider : public CGuiDataProvider {
 public:
  void Fetch(void* owner, const MdClassDef*, const char* name, intptr_t argument) override {
    fetches.push_back({static_cast<const char*>(owner), name, argument});
  }
  // The word struct is needed because the method Fetch hides the type of the same name inside this
  // class.
  std::vector<struct Fetch> fetches;
};

const MdClassDef* Log() { return MdClassOf<LogContext>(); }
const MdClassDef* Persons() { return MdClassOf<VEC_AccPerson>(); }
// The address identifies the owner and the text is what Display prints. The arrays aren't const
// because an owner is passed as void*.
char kPage[] = "page";
char kList[] = "list";

// Writes `user` into (LogContext, name) in one batch.
void WriteUser(CGuiDataPool& pool, const char* name, const char* user, bool skip = false) {
  const int32_t batch = pool.BeginUpdate();
  uint8_t* skip_flag = nullptr;
  auto* data = static_cast<LogContext*>(pool.ModifyData(batch, Log(), name, &skip_flag));
  std::snprintf(data->cur_user, sizeof(data->cur_user), "%s", user);
  // The flag has to be set while the batch is open, since EndUpdate is what sends the
  // notifications.
  if (skip) *skip_flag = 1;
  pool.EndUpdate(batch);
}

// Each row runs on its own pool. A failed ASSERT leaves only that row's lambda, so the rows after
// it still run.
TEST(GuiDataPool, EdgeCases) {
  const std::string long_name(70, 'x');
  // 63 times x and then yyy makes 66 characters. It agrees with the 70 x of long_name up to index
  // 62 and differs from index 63 on.
  const std::string long_other = long_name.substr(0, 63) + "yyy";
  const struct {
    const char* what;
    std::function<void(CGuiDataPool&, RecordingProvider&)> run;
  } cases[] = {
      {"a second subscription of one owner keeps one listener and fetches once",
       [](CGuiDataPool& pool, RecordingProvider& provider) {
         pool.Subscribe(kPage, Display, Log(), "LogContext", 1, 42);
         // The different argument shows which subscription fetched: the recorded 42 belongs to the
         // first, and 43 must not appear.
         pool.Subscribe(kPage, Display, Log(), "LogContext", 1, 43);
         ASSERT_EQ(provider.fetches.size(), 1u);
         EXPECT_EQ(provider.fetches[0].argument, 42);
         WriteUser(pool, "LogContext", "a");
         EXPECT_EQ(g_calls, (std::vector<std::string>{"page LogContext a"}));
       }},
      {"fetch flag 0 makes the item and its empty data without the provider",
       [](CGuiDataPool& pool, RecordingProvider& provider) {
         pool.Subscribe(kPage, Display, Persons(), "VEC_AccPerson", 0, 0);
         EXPECT_TRUE(provider.fetches.empty());
         auto* persons = static_cast<VEC_AccPerson*>(pool.GetSubscribedData(kPage, Persons(), "VEC_AccPerson"));
         ASSERT_NE(persons, nullptr);
         EXPECT_TRUE(persons->vec_acc_person.empty());
         // The item exists by now, but kList has not subscribed to it, so this lookup answers
         // null.
         EXPECT_EQ(pool.GetSubscribedData(kList, Persons(), "VEC_AccPerson"), nullptr);
       }},
      {"an item changed twice in one batch notifies twice, listeners in owner order",
       [](CGuiDataPool& pool, RecordingProvider&) {
         pool.Subscribe(kPage, Display, Log(), "LogContext", 0, 0);
         pool.Subscribe(kList, Display, Log(), "LogContext", 0, 0);
         const int32_t batch = pool.BeginUpdate();
         pool.ModifyData(batch, Log(), "LogContext", nullptr);
         pool.ModifyData(batch, Log(), "LogContext", nullptr);
         pool.EndUpdate(batch);
         // Listeners are called in the order of their owners' addresses, and the language doesn't
         // fix which array lies lower. The expected order is therefore worked out here, with
         // std::less because it orders unrelated pointers reliably.
         const bool list_first = std::less<void*>()(kList, kPage);
         const std::string first = list_first ? "list LogContext " : "page LogContext ";
         const std::string second = list_first ? "page LogContext " : "list LogContext ";
         // Each change goes to both listeners before the next change is delivered, so the owners
         // alternate.
         EXPECT_EQ(g_calls, (std::vector<std::string>{first, second, first, second}));
       }},
      {"a set skip flag swallows one notification and is cleared",
       [](CGuiDataPool& pool, RecordingProvider&) {
         pool.Subscribe(kPage, Display, Log(), "LogContext", 0, 0);
         WriteUser(pool, "LogContext", "a", true);
         EXPECT_TRUE(g_calls.empty());
         // Nothing resets the flag between the two writes, so this one is heard only if the pool
         // cleared it itself.
         WriteUser(pool, "LogContext", "b");
         EXPECT_EQ(g_calls, (std::vector<std::string>{"page LogContext b"}));
       }},
      {"batch id 0, a batch not begun here and null arguments change nothing",
       [](CGuiDataPool& pool, RecordingProvider&) {
         EXPECT_EQ(pool.ModifyData(0, Log(), "LogContext", nullptr), nullptr);
         EXPECT_EQ(pool.ModifyData(12345, Log(), "LogContext", nullptr), nullptr);
         // Starting with one element shows that a refused call still empties the caller's vector.
         std::vector<void*> out = {nullptr};
         EXPECT_EQ(pool.ModifyDataOfType(-1, Log(), &out), 0);
         EXPECT_TRUE(out.empty());
         // The refused ModifyData calls above must not have created the item on the way.
         EXPECT_FALSE(pool.HasData(Log(), "LogContext"));
         pool.Subscribe(nullptr, Display, Log(), "LogContext", 0, 0);
         pool.Subscribe(kPage, Display, Log(), nullptr, 0, 0);
         EXPECT_FALSE(pool.HasData(Log(), "LogContext"));
         EXPECT_FALSE(pool.Unsubscribe(kPage, nullptr, "LogContext"));
         EXPECT_EQ(pool.GetData(Log(), nullptr), nullptr);
         EXPECT_FALSE(pool.NotifyListener(kPage, Log(), "LogContext"));
       }},
      {"the last listener leaving removes the item; an item never listened to stays",
       [](CGuiDataPool& pool, RecordingProvider&) {
         pool.Subscribe(kPage, Display, Log(), "LogContext", 0, 0);
         pool.Subscribe(kPage, Display, Persons(), "VEC_AccPerson", 0, 0);
         pool.Subscribe(kList, Display, Persons(), "VEC_AccPerson", 0, 0);
         WriteUser(pool, "unheard", "a");
         // LogContext loses its only listener and goes, while VEC_AccPerson is still held by
         // kList.
         EXPECT_TRUE(pool.UnsubscribeAll(kPage));
         EXPECT_EQ(pool.GetData(Log(), "LogContext"), nullptr);
         EXPECT_NE(pool.GetData(Persons(), "VEC_AccPerson"), nullptr);
         EXPECT_NE(pool.GetData(Log(), "unheard"), nullptr);
         // Nothing of kPage is left after the first call, so the second answers false.
         EXPECT_FALSE(pool.UnsubscribeAll(kPage));
         EXPECT_TRUE(pool.Unsubscribe(kList, Persons(), "VEC_AccPerson"));
         EXPECT_FALSE(pool.HasData(Persons(), "VEC_AccPerson"));
       }},
      {"names equal in their first 63 bytes share one item",
       [&](CGuiDataPool& pool, RecordingProvider&) {
         pool.Subscribe(kPage, Display, Log(), long_name.c_str(), 0, 0);
         WriteUser(pool, long_other.c_str(), "cut");
         // The write used the 66-character name, yet the subscriber under the 70-character name
         // hears it.
         EXPECT_EQ(g_calls, (std::vector<std::string>{"page LogContext cut"}));
         EXPECT_EQ(pool.GetData(Log(), long_other.c_str()), pool.GetData(Log(), long_name.substr(0, 63).c_str()));
       }},
      {"ModifyDataOfType lists every item of the type in key order",
       [](CGuiDataPool& pool, RecordingProvider&) {
         // Subscribing b before a keeps subscription order apart from key order. The item c has
         // another type and must not count, which leaves 2.
         pool.Subscribe(kPage, Display, Log(), "b", 0, 0);
         pool.Subscribe(kPage, Display, Log(), "a", 0, 0);
         pool.Subscribe(kPage, Display, Persons(), "c", 0, 0);
         const int32_t batch = pool.BeginUpdate();
         std::vector<void*> data;
         ASSERT_EQ(pool.ModifyDataOfType(batch, Log(), &data), 2);
         std::snprintf(static_cast<LogContext*>(data[0])->cur_user, 32, "first");
         pool.EndUpdate(batch);
         EXPECT_EQ(g_calls, (std::vector<std::string>{"page LogContext first", "page LogContext "}));
       }},
      {"NotifyListener calls one owner now and counts the call",
       [](CGuiDataPool& pool, RecordingProvider&) {
         pool.Subscribe(kPage, Display, Log(), "LogContext", 0, 0);
         pool.Subscribe(kList, Display, Log(), "LogContext", 0, 0);
         // No batch is open here, so the one recorded call comes from NotifyListener itself.
         EXPECT_TRUE(pool.NotifyListener(kList, Log(), "LogContext"));
         EXPECT_FALSE(pool.NotifyListener(kList, Log(), "other"));
         EXPECT_EQ(g_calls, (std::vector<std::string>{"list LogContext "}));
       }},
      {"EndUpdate of a batch not begun here leaves nothing and notifies nothing",
       [](CGuiDataPool& pool, RecordingProvider&) {
         pool.Subscribe(kPage, Display, Log(), "LogContext", 0, 0);
         pool.EndUpdate(777);  // no batch open: must not leave the lock
         const int32_t batch = pool.BeginUpdate();
         pool.ModifyData(batch, Log(), "LogContext", nullptr);
         // A wrong id, even with a batch open on this thread, neither delivers the pending change
         // nor ends the batch.
         pool.EndUpdate(batch + 1000);
         EXPECT_TRUE(g_calls.empty());
         // The lock is still held: another thread's batch waits for ours.
         std::atomic<bool> other_began{false};
         std::thread other([&] {
           pool.EndUpdate(pool.BeginUpdate());
           other_began = true;
         });
         // Gives the other thread time to get through if the lock had been released by mistake;
         // other_began would then be true.
         std::this_thread::sleep_for(std::chrono::milliseconds(100));
         EXPECT_FALSE(other_began);
         // The change made before the wrong EndUpdate was kept and is delivered now.
         pool.EndUpdate(batch);
         // The thread uses locals of this lambda by reference, so it must be joined before they
         // go; the join also makes the next check certain.
         other.join();
         EXPECT_TRUE(other_began);
         EXPECT_EQ(g_calls, (std::vector<std::string>{"page LogContext "}));
         pool.EndUpdate(batch);  // ended already: nothing
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // g_calls is shared by the whole test program, so calls from the previous row have to be
    // dropped.
    g_calls.clear();
    // Declared before the pool so that it outlives the pool, which holds a pointer to it.
    RecordingProvider provider;
    CGuiDataPool pool(nullptr, &provider);
    c.run(pool, provider);
  }
}

TEST(GuiDataPool, ASecondThreadsBatchWaitsForTheFirstToEnd) {
  CGuiDataPool pool(zel_test::TestRoot(), nullptr);
  std::vector<std::string> order;  // written under the pool's lock only
  std::promise<void> first_began;
  std::thread first([&] {
    const int32_t batch = pool.BeginUpdate();
    first_began.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Written before EndUpdate, while the lock is held; after it, this would race with the main
    // thread's push_back.
    order.push_back("first ends");
    pool.EndUpdate(batch);
  });
  // Without this wait the main thread could open its batch first and the expected order would be
  // reversed.
  first_began.get_future().wait();
  const int32_t batch = pool.BeginUpdate();
  order.push_back("second begins");
  pool.EndUpdate(batch);
  first.join();
  EXPECT_EQ(order, (std::vector<std::string>{"first ends", "second begins"}));
}

TEST(GuiDataPool, TheLockIsRegisteredWithTheHostsLockFactory) {
  CHalcorRoot* root = zel_test::TestRoot();
  ASSERT_NE(root, nullptr);
  // Counts the locks by name. The list from GetLocks goes back through FreeBuffer once the names
  // have been read.
  auto named_pool_locks = [root] {
    int count = 0;
    LockInfo* locks = root->GetLockFactory()->GetLocks(&count);
    int named = 0;
    for (int i = 0; i < count; ++i) named += std::string(locks[i].name) == "CGuiDataPool";
    root->GetLockFactory()->FreeBuffer(locks);
    return named;
  };
  // The root is shared, so other locks of this name may exist already; the test compares with this
  // count, not with zero.
  const int before = named_pool_locks();
  {
    CGuiDataPool pool(root, nullptr);
    EXPECT_EQ(named_pool_locks(), before + 1);
  }
  EXPECT_EQ(named_pool_locks(), before);
}

TEST(GuiDataPool, SaveAllToDirWritesOneFilePerItemNamedAfterTypeAndItem) {
  CHalcorRoot* root = zel_test::TestRoot();
  // The XML engine finds record types among the registered packages.
  CMetaDataManager* manager = root->GetMetaDataManager();
  for (const MdPackageDef* package : {&md_package_accounting_db_def, &md_package_accounting_dto}) {
    // Another test may have registered the package with the shared root already, so it is added
    // only when missing.
    if (manager->FindPackage(package->name) == nullptr) manager->RegisterPackage(package);
  }
  CVexoXML* xml = nullptr;
  ASSERT_TRUE(__vexo_xml_create(root, &xml));
  zel_test::TempDir dir;
  {
    CGuiDataPool pool(root, nullptr);
    pool.Subscribe(kPage, Display, Log(), "LogContext", 0, 0);
    // Characters that don't suit a file name each become an underscore: the two colons give two,
    // the slash gives one. An item named like its type gets the type name alone.
    pool.Subscribe(kPage, Display, Log(), "CDlgNav::m_Tree/left", 0, 0);
    EXPECT_FALSE(pool.SaveAllToDir(nullptr, dir.path().c_str()));
    EXPECT_TRUE(pool.SaveAllToDir(xml, dir.path().c_str()));
    EXPECT_FALSE(pool.SaveAllToDir(xml, (dir / "missing").c_str()));
  }
  xml->Release();
  // The exact list also shows that the failed saves left no files in this folder.
  EXPECT_EQ(zel_test::FolderNames(dir.path()),
            (std::vector<std::string>{"LogContext.xml", "LogContext_CDlgNav__m_Tree_left.xml"}));
  EXPECT_NE(zel_test::ReadTextFile(dir / "LogContext.xml").find("<LogContext"), std::string::npos);
}

}  // namespace
