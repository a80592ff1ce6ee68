/*
 * Keeps channels, scheduled notifications and permission answers in one unlocked state. Each
 * change to channels or notifications rewrites the whole JSON file, and setting the directory
 * reads it back. Permissions, the request count and the id counter are not saved. Without a
 * directory everything works in memory alone.
 */
#include "platform/os/LocalNotifications.h"

#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Runtime.h"
#include "platform/os/DataFile.h"

namespace os {

namespace {

struct State {
    std::string directory;
    // The transparent comparison lets HasPermission look up a string_view without building a
    // string.
    std::set<std::string, std::less<>> granted;
    bool answerGrants = true;
    int requests = 0;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    int nextId = 1;
};

State& S() {
    static State state;
    return state;
}

const engine::ResetHook kReset{[] { LocalNotifications::Reset(); }};

void Save() {
    const State& s = S();
    if (s.directory.empty())
        return;
    // The ordered variant writes keys in the order they are added here.
    nlohmann::ordered_json doc;
    doc["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : s.channels) {
        doc["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    }
    doc["notifications"] = nlohmann::ordered_json::array();
    for (const auto& n : s.scheduled) {
        doc["notifications"].push_back({{"title", n.title},
                                        {"text", n.text},
                                        {"fire_time", DeviceClock::FormatIsoLocal(n.fireTime)},
                                        {"channel", n.channelId}});
    }
    // A failed write is only logged; the state in memory stays and the next change tries again.
    if (!DataFile::WriteWhole(s.directory, LocalNotifications::kFile, doc.dump(2) + "\n"))
        engine::Debug::LogWarning("notifications.json could not be written in " + s.directory);
}

void Load() {
    State& s = S();
    auto text = DataFile::Read(s.directory, LocalNotifications::kFile);
    // With no file to read, whatever is already in memory is kept.
    if (!text)
        return;
    // Both lists are filled locally and moved in at the end, so an error halfway leaves the state
    // untouched.
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    try {
        // Bad JSON, a missing key and a wrong type all throw, and so does the fire time check
        // below. One bad entry therefore discards the whole file.
        auto doc = nlohmann::json::parse(*text);
        for (const auto& c : doc.at("channels")) {
            channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                c.at("description").get<std::string>(), c.at("importance").get<int>()});
        }
        for (const auto& n : doc.at("notifications")) {
            auto fire = DeviceClock::ParseIsoLocal(n.at("fire_time").get<std::string>());
            if (!fire)
                throw std::invalid_argument("a fire time is not a local ISO 8601 date and time");
            scheduled.push_back({n.at("title").get<std::string>(), n.at("text").get<std::string>(), *fire,
                                 n.at("channel").get<std::string>()});
        }
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("notifications.json ignored: ") + e.what());
        return;
    }
    // Loaded lists replace those in memory; they are not merged.
    s.channels = std::move(channels);
    s.scheduled = std::move(scheduled);
}

}  // namespace

void LocalNotifications::SetDataDirectory(std::string directory) {
    engine::AssertMainThread("LocalNotifications.SetDataDirectory");
    // The directory must be set before Load, which reads it from the state.
    S().directory = std::move(directory);
    Load();
}

bool LocalNotifications::HasPermission(std::string_view permission) {
    return S().granted.contains(permission);
}

void LocalNotifications::RequestPermission(std::string_view permission) {
    engine::AssertMainThread("LocalNotifications.RequestPermission");
    ++S().requests;
    // A refusal does not withdraw an earlier grant, and the request is counted either way.
    if (S().answerGrants)
        S().granted.emplace(permission);
}

void LocalNotifications::SetPermissionAnswer(bool grants) {
    S().answerGrants = grants;
}

int LocalNotifications::PermissionRequests() {
    return S().requests;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    engine::AssertMainThread("LocalNotifications.RegisterChannel");
    auto& channels = S().channels;
    for (auto& c : channels) {
        if (c.id == channel.id) {
            // Replacing in place keeps the channel's position in the list.
            c = channel;
            Save();
            return;
        }
    }
    channels.push_back(channel);
    Save();
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    return S().channels;
}

int LocalNotifications::SendNotification(const ScheduledNotification& notification) {
    engine::AssertMainThread("LocalNotifications.SendNotification");
    S().scheduled.push_back(notification);
    Save();
    // Ids count up from 1 after a reset, and loading does not advance them: with three
    // notifications read from the file, the first one sent still returns 1. Equal notifications
    // are kept as separate entries.
    return S().nextId++;
}

void LocalNotifications::CancelAllScheduledNotifications() {
    engine::AssertMainThread("LocalNotifications.CancelAllScheduledNotifications");
    S().scheduled.clear();
    Save();
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    return S().scheduled;
}

void LocalNotifications::Reset() {
    // Nothing is saved here, so the file stays on disk and can be loaded again.
    S() = State{};
}

}  // namespace os
