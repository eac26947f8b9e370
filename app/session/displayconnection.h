// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>

struct xcb_connection_t;

// The program's own connection to the display server that the toolkit is about to use, made
// before the toolkit starts. It tells what happened to the display whatever state the toolkit
// is in, without reading its messages: that there is none to connect to, and why, that it does
// not answer, or that the connection was lost. On X11 it is a connection of its own until the
// toolkit has made its own, which is then watched instead: the toolkit reads what the server
// sends to every client (keymap changes ...), which would pile up unread on a second connection.
// On Wayland it is the very connection the toolkit takes over (WAYLAND_SOCKET), so that both
// see its end at the same moment.
class DisplayConnection
{
  public:
    // How long a server that took the connection may keep silent: a busy machine answers
    // within seconds.
    static constexpr std::chrono::milliseconds AnswerWait = std::chrono::seconds(30);

    explicit DisplayConnection(std::chrono::milliseconds answerWait = AnswerWait)
        : m_answerWait(answerWait)
    {
    }
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection &) = delete;
    DisplayConnection &operator=(const DisplayConnection &) = delete;

    // The platforms the toolkit tries, in its order: the ones QT_QPA_PLATFORM lists, or else
    // Wayland where a compositor or a Wayland session is announced, then X11.
    static QStringList platformsToTry();

    // Connects to the server of the first platform to try that can be reached and answers, and
    // has the toolkit begin there. A platform with no display server (offscreen, vnc ...) counts
    // as reached. False when none was: failure() then says why the first could not be.
    bool connect();
    QString failure() const { return m_failure; }
    // Why the toolkit did not start on the platform connect() settled on, its server reached:
    // the platform's plugin cannot be loaded.
    QString platformFailure() const;
    // "the connection to the display \":1\" was lost", naming the server.
    QString lossDescription() const;

    // Called once the toolkit runs on its platform. Also watches the toolkit's own X11
    // connection, which another client can cut alone (xkill); stops watching if the toolkit
    // runs on another platform than the one connected to.
    void toolkitStarted(const QString &platform, xcb_connection_t *toolkitX11Connection);
    // Before the toolkit lets go of its connection: nothing is watched any more.
    void stopWatching();

    // Whether the connection to the display server was lost, waiting up to graceMs for its
    // end to reach this side. Safe in a signal handler.
    bool lost(int graceMs) const;
    bool watching() const { return m_watched >= 0 || m_toolkitX11 != nullptr; }

  private:
    enum class Server { None, X11, Wayland };
    static Server serverOf(const QString &platform);
    bool reach(const QString &platform);
    bool connectX11();
    bool connectWayland();
    bool takeHandedOverWayland(const QByteArray &handedOver);
    bool watchWayland(int socket, const QString &remedy);
    QString cannotReach(const QString &remedy) const;
    QString noAnswer(const QString &remedy) const;
    void closeOwnX11();

    std::chrono::milliseconds m_answerWait;
    QString m_platform;
    bool m_platformsFromUser = false;
    QString m_server;
    QString m_failure;
    // The socket watched, and the toolkit's X11 connection: read by signal handlers and by
    // the toolkit's threads.
    std::atomic<int> m_watched{-1};
    std::atomic<xcb_connection_t *> m_toolkitX11{nullptr};
    xcb_connection_t *m_ownX11 = nullptr;
    int m_ownWayland = -1;
};
