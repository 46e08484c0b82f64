/*
 * Starts the game as a child process and turns its output into parsed answers, in two ways. The
 * one-shot functions build a quoted shell command, run it to its end and return everything at
 * once; RunGame and RunDriver differ only in the arguments they build before RunShellCommand.
 * DriverSession instead forks the game with a pipe on each side, so that Send can trade one
 * command for one answer until Finish closes the pipes and collects the exit code.
 */
#include "driver/DriverSupport.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Makes one shell word of any text: a single quote inside closes the quoting, adds an escaped
// quote and reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
} // namespace

DriverRun RunShellCommand(const std::string& cmd, const std::filesystem::path& errFile)
{
    DriverRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return run;
    std::string out;
    char buf[4096];
    // Reads to the end of the output before pclose, so a long output cannot leave the child
    // blocked on a full pipe.
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A line that is not valid JSON still takes its place in the answers, as a discarded value,
    // because parse is told not to throw.
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty())
            run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    std::ifstream err(errFile);
    run.stderrText.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

DriverRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir)
{
    std::string cmd = Quote(AS_TEST_BINARY);
    for (const auto& a : args)
        cmd += " " + Quote(a);
    const auto errFile = workDir / "stderr.txt";
    cmd += " 2>" + Quote(errFile.string());
    return RunShellCommand(cmd, errFile);
}

DriverRun RunDriver(const std::filesystem::path& dataDir, const std::string& script,
                    const std::vector<std::string>& extraArgs)
{
    const auto scriptFile = dataDir / "script.txt";
    const auto errFile = dataDir / "stderr.txt";
    std::ofstream(scriptFile) << script;
    std::string cmd = Quote(AS_TEST_BINARY) + " --headless --data-dir " + Quote(dataDir.string()) + " --seed 1";
    for (const auto& a : extraArgs)
        cmd += " " + Quote(a);
    cmd += " --script " + Quote(scriptFile.string()) + " 2>" + Quote(errFile.string());
    return RunShellCommand(cmd, errFile);
}

DriverSession::DriverSession(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArgs)
    : m_errFile(dataDir / "session-stderr.txt")
{
    std::vector<std::string> args = {AS_TEST_BINARY, "--headless", "--data-dir", dataDir.string(), "--seed", "1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int toGame[2];
    int fromGame[2];
    if (pipe(toGame) != 0)
        return;
    if (pipe(fromGame) != 0) {
        close(toGame[0]);
        close(toGame[1]);
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        const int err = open(m_errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0)
            dup2(err, 2);
        // The child must drop its copies of the pipe ends: holding the write end of its own input
        // would keep it from ever seeing end of file there.
        close(toGame[0]);
        close(toGame[1]);
        close(fromGame[0]);
        close(fromGame[1]);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream buffers
        // inherited from the test process.
        _exit(127);
    }
    // With the parent's copy of the output's write end closed, reading m_out ends when the game
    // exits.
    close(toGame[0]);
    close(fromGame[1]);
    if (m_pid < 0) {
        close(toGame[1]);
        close(fromGame[0]);
        return;
    }
    m_in = fdopen(toGame[1], "w");
    m_out = fdopen(fromGame[0], "r");
}

DriverSession::~DriverSession() { Finish(); }

nlohmann::json DriverSession::Send(const std::string& command)
{
    if (!alive())
        return nlohmann::json::value_t::discarded;
    std::fputs((command + "\n").c_str(), m_in);
    std::fflush(m_in);
    std::string line;
    int c = 0;
    // Blocks until a newline or the end of the output, so send only commands that get an answer.
    while ((c = std::fgetc(m_out)) != EOF && c != '\n')
        line += static_cast<char>(c);
    if (c == EOF && line.empty()) {
        Finish();
        return nlohmann::json::value_t::discarded;
    }
    return nlohmann::json::parse(line, nullptr, false);
}

int DriverSession::Finish()
{
    // The order matters: quit and end of file let the game stop, draining its output lets it
    // finish writing, and only then is waiting for it sure not to hang on a full pipe. Each part
    // resets its member, so a second call, such as the destructor's, only returns the stored code.
    if (m_in) {
        std::fputs("quit\n", m_in);
        std::fclose(m_in);
        m_in = nullptr;
    }
    if (m_out) {
        while (std::fgetc(m_out) != EOF) {}
        std::fclose(m_out);
        m_out = nullptr;
    }
    if (m_pid > 0) {
        int status = 0;
        if (waitpid(m_pid, &status, 0) == m_pid)
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = -1;
    }
    return m_exitCode;
}

std::string DriverSession::StderrText() const
{
    std::ifstream err(m_errFile);
    return std::string(std::istreambuf_iterator<char>(err), {});
}
