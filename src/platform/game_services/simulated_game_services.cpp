/*
 * Each request is queued with the frame it was made in and an outcome already chosen from the
 * mode. The main-thread-work hook hands out entries from earlier frames, and signedIn_ changes
 * only there. Reports are also kept in a list, from which the achievements screen builds its lines
 * when it is opened.
 */
#include "platform/game_services/simulated_game_services.h"

#include "platform/text/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

namespace altar {

std::optional<SimulatedGameServices::Mode> SimulatedGameServices::ModeNamed(std::string_view name) {
    if (name == "signed-in") {
        return Mode::SignedIn;
    }
    if (name == "signed-out") {
        return Mode::SignedOut;
    }
    if (name == "refusing") {
        return Mode::Refusing;
    }
    if (name == "silent") {
        return Mode::Silent;
    }
    return std::nullopt;
}

void SimulatedGameServices::SignIn(Answer onSignedIn) {
    // The outcome is settled here, but signedIn_ keeps its old value until the answer is
    // delivered, so IsSignedIn() does not change right after this call.
    pending_.push_back(
        {world_.time().frameCount, mode_ != Mode::SignedOut, true, std::move(onSignedIn)});
}

void SimulatedGameServices::ReportProgress(const std::string& achievementId, double percent,
                                           Answer onReported) {
    // Recorded before the mode is looked at, so a report that is refused or never answered still
    // shows on the achievements screen. Reporting an id twice gives two entries.
    reports_.push_back({achievementId, percent});
    world_.log().info("Game services: report " + achievementId + " " + formatShortest(percent));
    if (mode_ == Mode::Silent) {
        return;
    }
    pending_.push_back(
        {world_.time().frameCount, mode_ == Mode::SignedIn, false, std::move(onReported)});
}

void SimulatedGameServices::onMainThreadWork(World& world) {
    // Answers asked for in this frame wait for the next; ones given now may ask again.
    std::vector<Pending> due;
    std::vector<Pending> later;
    // A request made in frame 10 stays queued during frame 10 (10 < 10 is false) and is due in
    // frame 11.
    for (Pending& p : pending_) {
        (p.askedInFrame < world.time().frameCount ? due : later).push_back(std::move(p));
    }
    // pending_ must hold its new contents before any answer runs: an answer may call SignIn or
    // ReportProgress, which append to pending_. Assigning after the loop would discard those
    // requests.
    pending_ = std::move(later);
    for (Pending& p : due) {
        if (p.signIn) {
            // Set before the callback, so that the callback already sees the new state through
            // IsSignedIn().
            signedIn_ = p.success;
        }
        // Calling an empty std::function throws, so a request made without a callback only has its
        // effect on signedIn_.
        if (p.answer) {
            p.answer(p.success);
        }
    }
}

void SimulatedGameServices::ShowAchievementsUI() {
    if (!signedIn_) {
        world_.log().warning("Game services: the achievements screen needs a signed-in player");
        return;
    }
    // Reopening replaces the earlier screen, so the lines reflect the current reports_.
    if (SceneObject* open = world_.findObject("GameServicesAchievements")) {
        world_.destroyNow(*open);
    }
    SceneObject& root = world_.createObject("GameServicesAchievements");
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortingOrder = 100;
    root.addComponent<RectTransform>();
    SceneObject& panel = world_.createObject("Panel", &root.transform());
    auto& rect = panel.addComponent<RectTransform>();
    rect.stretchToParent();
    panel.addComponent<Image>().color = Color(0.1f, 0.1f, 0.15f, 0.92f);
    panel.addComponent<Button>().addListener(panel, [this, &root] { world_.destroy(root); });
    // One line per report, and their count, each a text of its own so scripts can read them.
    auto line = [&](const std::string& name, float y, std::string value) {
        SceneObject& o = world_.createObject(name, &panel.transform());
        auto& r = o.addComponent<RectTransform>();
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.sizeDelta = {600, 28};
        r.anchoredPosition = {0, y};
        auto& t = o.addComponent<Text>();
        t.color = Color::white();
        t.fontSize = 18;
        t.alignment = TextAlign::MiddleCenter;
        t.text = std::move(value);
    };
    line("Title", -40, "Achievements");
    line("Count", -72, "Reports: " + std::to_string(reports_.size()));
    for (std::size_t i = 0; i < reports_.size(); ++i) {
        // Rows continue below the count line at y = -72: report 0 sits at -104, report 1 at -132,
        // report 2 at -160. The step of 28 equals the row height set in sizeDelta.
        line("Report" + std::to_string(i), -104 - 28 * static_cast<float>(i),
             reports_[i].achievementId + " " + formatShortest(reports_[i].percent) + "%");
    }
}

}  // namespace altar
