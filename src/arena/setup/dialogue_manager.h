/*
 * Declares a conversation player whose progress lies in three members: `queue` holds the lines
 * still to come, `typing_` the current line and `typed_` how much of it is shown. Loading copies a
 * conversation's lines into the queue, so the conversation lists themselves stay unchanged and can
 * be played again.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"

namespace altar {

// The intro dialogue: lines typed one character a frame into `dialogueText`; "Fire1" shows
// the next line, "Submit" ends the conversation. The intro plays once per run of the program.
class DialogueManager : public Component {
  public:
    // Refers to the component created last, since onCreate overwrites it.
    static Handle<DialogueManager> instance;
    // Shared by all instances and kept across scenes; the first onStart that plays the intro sets
    // it to false.
    static bool doIntroDialogue;

    Handle<Animator> dialogueAnimator;
    Handle<Text> dialogueText;
    std::vector<std::string> gameStartConversation;
    std::vector<std::string> gameEndConversation;
    std::vector<std::string> pickupItemConversation;
    std::vector<std::string> dropItemConversation;
    // The line being typed has already been taken out, so an empty queue does not mean that the
    // conversation is over.
    std::deque<std::string> queue;

    template <class F>
    static void describe(F& f) {
        f.field("dialogueAnimator", &DialogueManager::dialogueAnimator);
        f.field("dialogueText", &DialogueManager::dialogueText);
        f.field("gameStartConversation", &DialogueManager::gameStartConversation);
        f.field("gameEndConversation", &DialogueManager::gameEndConversation);
        f.field("pickupItemConversation", &DialogueManager::pickupItemConversation);
        f.field("dropItemConversation", &DialogueManager::dropItemConversation);
        f.action("DisplayNextDialogue", &DialogueManager::DisplayNextDialogue);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void LoadConversation(const std::vector<std::string>& lines);
    void DisplayNextDialogue();
    // False for an empty line too, so nothing is typed before the first conversation or after the
    // last.
    bool isTyping() const { return typed_ < typing_.size(); }

  private:
    void endConversation();

    std::string typing_;
    // Counts bytes, not characters, and stops only at character boundaries: for "é!" in UTF-8 it
    // goes 0, 2, 3.
    std::size_t typed_ = 0;
    bool clearNextFrame_ = false;
};

}  // namespace altar
