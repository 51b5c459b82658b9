/*
 * Runs the game with the parsed options, unless parsing yields an exit code of zero or more.
 */
#include "app/app_options.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    auto parsed = altar::parseOptions(argc, argv);
    if (parsed.exitCode >= 0) {
        return parsed.exitCode;
    }
    altar::GameApp app(std::move(parsed.options));
    return app.run();
}
