/*
 * Starts a child process with its standard input and output on two pipes and exchanges
 * newline-ended JSON with it. The next unread line of output is taken as the reply, so after
 * send() its replies must be drained with readReply() before request() is used again. Once wait()
 * or kill() has reaped the child, pid_ is -1, which keeps signal() and the destructor from hitting
 * a reused pid.
 */
#include "support/GameProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

GameProcess::GameProcess(const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    close(toChild[1]);
    close(fromChild[0]);
    for (auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent; wait() then reports 127.
    _exit(127);
  }
  // The parent must drop its copy of the child's write end, or readLine() would never see end of
  // file after the child exits.
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  ::signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
  closeInput();
  if (out_ >= 0) close(out_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string GameProcess::readLine() {
  for (;;) {
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    // End of file or an error gives an empty string, which the callers parse into discarded JSON;
    // an unfinished last line stays in buffer_.
    if (n <= 0) return {};
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

nlohmann::json GameProcess::requestRaw(const std::string& line) {
  const std::string withNewline = line + "\n";
  if (write(in_, withNewline.data(), withNewline.size()) !=
      static_cast<ssize_t>(withNewline.size()))
    return nlohmann::json::value_t::discarded;
  return nlohmann::json::parse(readLine(), nullptr, false);
}

nlohmann::json GameProcess::request(const nlohmann::json& req) {
  return requestRaw(req.dump());
}

bool GameProcess::send(const std::string& lines) {
  size_t done = 0;
  while (done < lines.size()) {
    // A pipe may take only part of a long stream, so each pass resumes at `done`.
    const ssize_t n = write(in_, lines.data() + done, lines.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

nlohmann::json GameProcess::readReply() {
  return nlohmann::json::parse(readLine(), nullptr, false);
}

void GameProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void GameProcess::signal(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
}

void GameProcess::closeInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

int GameProcess::wait() {
  // End of input lets a child that reads until its input closes finish, so the wait below can
  // return.
  closeInput();
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return -1;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
