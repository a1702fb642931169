// The analytics service: every event is queued durably, sent only once the
// service has started and the network is reachable, removed from the queue
// only after the collector holds it; the report's sessions, play time and funnel.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsReport.h"
#include "platform/sdk/AnalyticsService.h"
#include "support/TestEngine.h"

namespace {

using namespace engine::sdk;
using nlohmann::json;

// Keeps the list's order, so a comparison with the result checks the order of the events as well
// as which ones are there.
std::vector<std::string> names(const json& list) {
  std::vector<std::string> out;
  for (auto& e : list) out.push_back(e["name"].get<std::string>());
  return out;
}

TEST(AnalyticsServiceTest, QueuesUntilStartedAndReachableThenSendsEachEventOnce) {
  testing_support::TestEngine engine;
  AnalyticsService& s = *engine->subsystem<AnalyticsService>();
  // A positive number means the event was stored; a refused event gives 0. Storing works before
  // initialize, while sending does not.
  EXPECT_GT(s.designEvent("Early:Event"), 0);
  engine.advance(1);
  EXPECT_EQ(s.events()["queued"].size(), 1u) << "not sent before the service starts";

  // Reachability goes off before initialize, so that neither the waiting event nor the start event
  // that initialize adds can leave during the next two seconds.
  engine->app().setInternetReachable(false);
  s.initialize();
  s.progressionEvent(ProgressionStatus::Complete, "LevelComplete", "LevelNumber", 10);
  engine.advance(2);
  json ev = s.events();
  EXPECT_TRUE(ev["sent"].empty()) << "unreachable: nothing leaves";
  // The "start" event comes second because initialize queues it itself, behind the event that was
  // already waiting. The progression event's name is its status, event and parameter name joined
  // by colons.
  EXPECT_EQ(names(ev["queued"]), (std::vector<std::string>{"Early:Event", "start",
                                                           "Complete:LevelComplete:LevelNumber"}));
  // The level number 10 is not part of the name; it travels in the fields as the score.
  EXPECT_EQ(ev["queued"][2]["fields"]["score"], 10);

  engine->app().setInternetReachable(true);
  engine.advance(1);
  ev = s.events();
  EXPECT_TRUE(ev["queued"].empty());
  EXPECT_EQ(names(ev["sent"]), (std::vector<std::string>{"Early:Event", "start",
                                                         "Complete:LevelComplete:LevelNumber"}));
  EXPECT_EQ(ev["sent"][1]["kind"], "session");
  // The start event opens the session, and the events after it carry the same session id.
  EXPECT_EQ(ev["sent"][2]["session"], ev["sent"][1]["session"]);
}

TEST(AnalyticsServiceTest, ABacklogDrainsABatchAtATime) {
  testing_support::TestEngine engine;
  AnalyticsService& s = *engine->subsystem<AnalyticsService>();
  engine->app().setInternetReachable(false);
  s.initialize();
  // With the start event from initialize, 251 events are waiting.
  for (int i = 0; i < 250; ++i) s.designEvent("Backlog:" + std::to_string(i));
  engine->app().setInternetReachable(true);
  // A single frame, so that a service that emptied the whole queue at once would show 251 sent
  // here instead of kBatch.
  engine.step(1);
  EXPECT_EQ(s.events()["sent"].size(), static_cast<size_t>(AnalyticsService::kBatch))
      << "one batch in a frame";
  // The remaining events have to fit into the batches of three more intervals, which ties this
  // test to the value of kBatch.
  engine.advance(AnalyticsService::kSendInterval * 3);
  EXPECT_EQ(s.events()["sent"].size(), 251u);
  EXPECT_TRUE(s.events()["queued"].empty());
}

TEST(AnalyticsServiceTest, DesignIdsOfMoreThanFivePartsAreWarnedAbout) {
  testing_support::TestEngine engine;
  AnalyticsService& s = *engine->subsystem<AnalyticsService>();
  // The searches below begin at this line of the log, so whatever the engine wrote while starting
  // cannot match. A search that finds nothing gives -1.
  const size_t before = engine::log().lines().size();
  s.designEvent("GamePlay:MinutesPlayed:GreaterThanTwo:1");
  // Five parts are the most that pass without a warning, so this is the boundary case; the id
  // below has five colons and therefore six parts.
  s.designEvent("a:b:c:d:e");
  EXPECT_EQ(engine::log().find("at most 5", before), -1);
  s.designEvent("a:b:c:d:e:f");
  EXPECT_NE(engine::log().find("\"a:b:c:d:e:f\" has 6 parts", before), -1);
  EXPECT_EQ(s.events()["queued"].size(), 3u) << "warned about, still kept";
}

TEST(AnalyticsServiceTest, EventIdsWithANulOrTooLongAreRefused) {
  testing_support::TestEngine engine;
  AnalyticsService& s = *engine->subsystem<AnalyticsService>();
  // Exactly at the limit, so it must be stored, while the same id with one more byte must be
  // refused.
  const std::string longest(AnalyticsService::kMaxEventIdBytes, 'x');
  const struct {
    // A std::string with an explicit length, because one built from the bare literal would stop at
    // the NUL. "Level", the NUL and "Start" make 5 + 1 + 5 = 11 bytes.
    std::string id;
    const char* warning;  // nullptr: stored
  } cases[] = {
      {std::string("Level\0Start", 11), "cannot hold a NUL"},
      {std::string(1 << 20, 'x'), "at most 256 bytes; this one has 1048576"},
      {longest + "x", "at most 256 bytes; this one has 257"},
      {longest, nullptr},
  };
  for (const auto& c : cases) {
    // A failure is labelled with the id's length, since one of the ids is a megabyte long.
    SCOPED_TRACE(c.id.size());
    const size_t before = engine::log().lines().size();
    const int64_t seq = s.designEvent(c.id);
    if (c.warning) {
      EXPECT_EQ(seq, 0);
      EXPECT_NE(engine::log().find(c.warning, before), -1);
    } else {
      EXPECT_GT(seq, 0);
    }
  }
  const json queued = s.events()["queued"];
  ASSERT_EQ(queued.size(), 1u) << "nothing of the refused ids, not even cut short, is kept";
  EXPECT_EQ(queued[0]["name"], longest);
}

TEST(AnalyticsServiceTest, TheQueueSurvivesARestartAndIsSentAfterIt) {
  testing_support::TempDir dir;
  {
    // This engine lives only inside the block, so it is gone before the second one opens the same
    // folder, as in a real restart.
    testing_support::TestEngine engine(dir.path());
    engine->app().setInternetReachable(false);
    auto& s = *engine->subsystem<AnalyticsService>();
    s.initialize();
    s.designEvent("Before:Restart");
  }
  testing_support::TestEngine engine(dir.path());
  auto& s = *engine->subsystem<AnalyticsService>();
  // Read before initialize, which would add this run's own start event; what is listed here can
  // have come only from the file.
  EXPECT_EQ(names(s.events()["queued"]), (std::vector<std::string>{"start", "Before:Restart"}));
  s.initialize();
  engine.advance(1);
  const json ev = s.events();
  EXPECT_TRUE(ev["queued"].empty());
  // The last "start" belongs to the second run and goes out behind the events the first run left.
  EXPECT_EQ(names(ev["sent"]), (std::vector<std::string>{"start", "Before:Restart", "start"}));
}

TEST(AnalyticsServiceTest, TheCollectorKeepsAnEventSentTwiceOnce) {
  // A kill between the collector's commit and the queue's removal sends the batch again.
  testing_support::TempDir dir;
  EventStore collector(AnalyticsService::collectorFile(dir.path()));
  AnalyticsEvent e;
  e.uid = "u1";
  e.kind = "design";
  e.name = "Once";
  ASSERT_TRUE(collector.receive({e}));
  // The repeat must be answered with true as well, since the event is held; the count below shows
  // that it added no second row.
  ASSERT_TRUE(collector.receive({e}));
  EXPECT_EQ(collector.count(), 1);
}

TEST(AnalyticsServiceTest, EndingAPlayPeriodStartsANewSessionWithTheNextEvent) {
  testing_support::TestEngine engine;
  auto& s = *engine->subsystem<AnalyticsService>();
  s.initialize();
  // Kept for the comparison below, because session() is empty once the period ends and then
  // changes with the next event.
  const std::string first = s.session();
  engine.advance(30);
  s.endPlayPeriod();
  EXPECT_EQ(s.session(), "");
  s.designEvent("Next");
  EXPECT_NE(s.session(), first);
  s.sendNow();
  const json sent = s.events()["sent"];
  // The first session's start and end, then a new start that the next event brought with it, then
  // "Next" itself.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[1]["name"], "end");
  EXPECT_NEAR(sent[1]["fields"]["length"].get<double>(), 30, 0.1);
}

TEST(AnalyticsReportTest, SessionsPlayTimeAndTheLevelFunnel) {
  testing_support::TempDir dir;
  {
    testing_support::TestEngine engine(dir.path());
    auto& s = *engine->subsystem<AnalyticsService>();
    s.initialize();
    s.progressionEvent(ProgressionStatus::Start, "LevelStart", "LevelNumber", 1);
    s.progressionEvent(ProgressionStatus::Fail, "LevelFail", "LevelNumber", 1);
    s.progressionEvent(ProgressionStatus::Start, "LevelStart", "LevelNumber", 1);
    s.progressionEvent(ProgressionStatus::Complete, "LevelComplete", "LevelNumber", 1);
    s.progressionEvent(ProgressionStatus::Start, "LevelStart", "LevelNumber", 2);
    engine.advance(90);
    s.endPlayPeriod();
    // Puts the first session into the collector, while the second one stays in the queue, so the
    // report has to join both files to get its totals.
    s.sendNow();
    engine->app().setInternetReachable(false);
    s.designEvent("Second:Session");  // opens a session that is never ended (a kill)
    // The second session has no end event, so its 30 seconds can be known only from the time
    // between its events. Added to the first session's 90 they give 120, shown as 2 min 0 s.
    engine.advance(30);
    s.designEvent("Later");
  }
  const AnalyticsReport r = AnalyticsReport::fromDataDir(dir.path());
  EXPECT_EQ(r.sessions, 2);
  EXPECT_NEAR(r.playSeconds, 120, 0.5);
  // The second session's start, "Second:Session" and "Later", none of which could be sent.
  EXPECT_EQ(r.queuedEvents, 3);
  ASSERT_EQ(r.levels.size(), 2u);
  // Level 1 was started twice, once ending in a failure and once in a completion; each attempt
  // counts as a start of its own.
  EXPECT_EQ(r.levels.at(1).starts, 2);
  EXPECT_EQ(r.levels.at(1).completions, 1);
  EXPECT_EQ(r.levels.at(1).failures, 1);
  EXPECT_EQ(r.levels.at(2).starts, 1);
  const std::string text = r.text();
  EXPECT_NE(text.find("Sessions: 2"), std::string::npos);
  EXPECT_NE(text.find("Play time: 2 min 0 s"), std::string::npos);
  const std::string html = r.html();
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("Level 2"), std::string::npos);
}

}  // namespace
