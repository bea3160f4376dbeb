// The quest chain's content rules: the quest assets' own check (guids, next quests), and a
// custom goal that no scene target carries, which could never be met.
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/check/ContentCheck.h"
#include "game/world/QuestManager.h"
#include "game/world/QuestScriptable.h"

namespace {

void QuestChain(const CheckedContent& content, ContentReport& report) {
    {
        engine::World world;  // the resource loader lives on the persistent host
        engine::LogCapture capture;
        QuestManager::CheckContent();
        for (const engine::LogEntry& e : capture.Entries())
            if (e.level >= engine::LogLevel::Error) report.AddLine(e.text);
    }
    std::set<std::string> tags;
    content.ForEachComponent("CustomTriggerEventTag", [&](const ContentFile&, const ContentTree::Component& c) {
        const nlohmann::json& fields = c.Fields();
        if (fields.is_object() && fields.contains("tag") && fields["tag"].is_string()) tags.insert(fields["tag"].get<std::string>());
    });
    for (const ContentFile& f : content.files) {
        const auto* quest = f.kind == ContentFile::Kind::Asset ? dynamic_cast<const QuestScriptable*>(f.asset) : nullptr;
        if (!quest || quest->conditionType != QuestConditionType::CUSTOM) continue;
        if (!tags.count(quest->customEventTriggerTag))
            report.Add(f, "/customEventTriggerTag",
                       "no CustomTriggerEventTag in any scene has the tag '" + quest->customEventTriggerTag +
                           "'; the quest can never be cleared");
    }
}

}  // namespace

void AddQuestContentRules() { ContentCheck::AddRule("quest chain", QuestChain); }
