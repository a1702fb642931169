#pragma once
// Runs the real skyguard binary with pipes on its standard input and output,
// for talking to the automation driver the way an outside tool does.

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

class GameProcess {
 public:
  // `env` entries are set in the child only, on top of this process's environment.
  explicit GameProcess(const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env = {});
  ~GameProcess();

  // Sends one line and returns the reply line parsed; discarded JSON on EOF.
  nlohmann::json request(const nlohmann::json& req);
  nlohmann::json requestRaw(const std::string& line);
  // Writes lines without waiting for replies (a pipelined stream of requests).
  bool send(const std::string& lines);
  // The next reply line parsed; discarded JSON on EOF.
  nlohmann::json readReply();
  // Ends the process at once with SIGKILL, as a crash or the system would.
  void kill();
  // Sends `signal` (SIGTERM, SIGINT) and leaves the process to handle it.
  void signal(int signal);
  void closeInput();
  // Waits for the process and returns its exit code (-1 if it died by a signal).
  int wait();

 private:
  std::string readLine();
  pid_t pid_ = -1;
  int in_ = -1;   // its stdin
  int out_ = -1;  // its stdout
  std::string buffer_;
};

// The child environment of a windowed game. At exit the sanitizer build's leak
// check stops every thread with a tracer, and with the GL driver's threads
// about, that tracer now and then crashes ("Tracer caught signal 11"), failing
// a run that was clean. Windowed runs skip the exit check; headless runs keep it.
inline std::vector<std::pair<std::string, std::string>> windowedGameEnv() {
  return {{"ASAN_OPTIONS", "detect_leaks=0"}};
}
