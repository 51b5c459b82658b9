/*
 * Plays a conversation from a queue of lines. LoadConversation fills the queue,
 * DisplayNextDialogue moves its front line into `typing_`, and onUpdate types that line before it
 * reads the buttons. Running out of lines or pressing "Submit" leads to endConversation, which
 * leaves the queue to be emptied by the next update.
 */
#include "arena/setup/dialogue_manager.h"

#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

namespace altar {

Handle<DialogueManager> DialogueManager::instance;
bool DialogueManager::doIntroDialogue = true;

void DialogueManager::onCreate() {
    instance = this;
}

void DialogueManager::onStart() {
    queue.clear();
    if (doIntroDialogue) {
        LoadConversation(gameStartConversation);
        doIntroDialogue = false;
    }
}

void DialogueManager::LoadConversation(const std::vector<std::string>& lines) {
    if (Animator* a = dialogueAnimator.get()) {
        a->setTrigger("Open");
    }
    // Cancels a clearing still due from a conversation that has just ended; otherwise the next
    // update would throw away the lines loaded here.
    clearNextFrame_ = false;
    queue.assign(lines.begin(), lines.end());
    DisplayNextDialogue();
}

void DialogueManager::DisplayNextDialogue() {
    if (queue.empty()) {
        endConversation();
        return;
    }
    typing_ = queue.front();
    queue.pop_front();
    typed_ = 0;
    if (Text* t = dialogueText.get()) {
        t->text.clear();
    }
}

void DialogueManager::endConversation() {
    if (Animator* a = dialogueAnimator.get()) {
        a->setTrigger("Close");
    }
    typing_.clear();
    typed_ = 0;
    clearNextFrame_ = true;
}

void DialogueManager::onUpdate() {
    // Done before the buttons are read, so "Fire1" in the frame after "Submit" cannot bring up a
    // leftover line.
    if (clearNextFrame_) {
        clearNextFrame_ = false;
        queue.clear();
    }
    if (isTyping()) {
        // One character a frame; a character of several bytes is typed whole.
        std::size_t end = typed_ + 1;
        // In UTF-8 every byte after a character's first has the form 10xxxxxx. For "é" (C3 A9) the
        // loop moves `end` from 1 to 2, and both bytes are appended together.
        while (end < typing_.size() && (static_cast<unsigned char>(typing_[end]) & 0xC0) == 0x80) {
            ++end;
        }
        if (Text* t = dialogueText.get()) {
            t->text.append(typing_, typed_, end - typed_);
        }
        typed_ = end;
    }
    if (const Input* input = world().service<Input>()) {
        // Pressed in the middle of a line, this drops the untyped rest and goes on to the next
        // line.
        if (input->buttonWentDown("Fire1")) {
            DisplayNextDialogue();
        }
        if (input->buttonWentDown("Submit")) {
            endConversation();
        }
    }
}

}  // namespace altar
