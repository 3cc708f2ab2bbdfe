/*
 * Moves framed messages over one TCP socket with chained asio operations: a header of fixed size,
 * then a body of the length the header gives. Reading runs from ReadHeader through
 * AddToIncomingMessageQueue and back again, filling the shared incoming queue. Writing is a second
 * chain that works through m_Outgoing one frame at a time. An error or Abandon ends either chain
 * at its next completion.
 */
#include "online/connection.h"

#include "engine/log.h"
#include "online/message_ids.h"

connection::connection(asio::io_context& context, asio::ip::tcp::socket socket,
                       Queue<std::shared_ptr<owned_message>>& incoming)
    : m_Socket(std::move(socket)), m_Context(context), m_Incoming(incoming)
{
}

connection::~connection() = default;

void connection::ConnectToServer(const std::vector<asio::ip::tcp::endpoint>& endpoints)
{
    m_Open = true;
    // shared_from_this needs an owning shared_ptr, so the object must be held by one before this
    // is called.
    std::shared_ptr<connection> self = shared_from_this();
    try
    {
        asio::async_connect(m_Socket, endpoints, [self](const asio::error_code& error, const asio::ip::tcp::endpoint&) {
            if (self->m_Abandoned)
                return;
            if (error)
            {
                // Closed first, so that whoever takes the failure message off the queue already
                // finds IsOpen false.
                self->CloseSocket();
                self->PushConnectFailed();
                return;
            }
            self->ReadHeader();
            // A Send handled before this point left its frame in the queue; one handled later
            // finds the link ready and starts the writing itself if the queue is empty.
            self->m_Ready = true;
            // Frames handed over while the connect was under way go out now.
            if (!self->m_Outgoing.empty())
                self->WriteHeader();
        });
    }
    catch (const std::exception& exception)
    {
        m_Open = false;
        eng::androidLog(eng::LOG_ERROR, "Network", "****Client Exception: %s", exception.what());
    }
}

void connection::PushConnectFailed()
{
    // The failure takes the same queue as received frames, so the consumer needs no second channel
    // for it.
    auto failed = std::make_shared<owned_message>();
    failed->remote = shared_from_this();
    failed->msg.SetID(MessageID::UNABLE_CO_CONNECT);
    m_Incoming.push_back(failed);
}

void connection::Disconnect()
{
    m_Ready = false;
    if (!m_Open)
        return;
    std::shared_ptr<connection> self = shared_from_this();
    // An asio socket must not be used from two threads at once, so the close is posted rather than
    // done here.
    asio::post(m_Context, [self] { self->CloseSocket(); });
}

void connection::Abandon()
{
    // The flag goes up before the close, because closing completes the pending operations with an
    // error and their handlers must find it set.
    m_Abandoned = true;
    CloseSocket();
}

void connection::CloseSocket()
{
    m_Ready = false;
    m_Open = false;
    // The overload with an error code does not throw, so closing a socket that is already closed
    // does no harm.
    asio::error_code ignored;
    m_Socket.close(ignored);
}

void connection::Send(std::shared_ptr<Message> message)
{
    std::shared_ptr<connection> self = shared_from_this();
    asio::post(m_Context, [self, message] {
        if (self->m_Abandoned)
            return;
        // Read before the push: frames already waiting mean that a running write or the pending
        // connect will get to this one too. A second async_write must not start on the socket
        // before the first has finished.
        bool idle = self->m_Outgoing.empty();
        self->m_Outgoing.push_back(message);
        if (idle && self->m_Ready)
            self->WriteHeader();
    });
}

bool connection::Failed(const asio::error_code& error)
{
    // Checked before the error, since a completion that succeeded may already have been waiting
    // when the link was abandoned.
    if (m_Abandoned)
        return true;
    if (!error)
        return false;
    CloseSocket();
    return true;
}

void connection::ReadHeader()
{
    std::shared_ptr<connection> self = shared_from_this();
    asio::async_read(m_Socket, asio::buffer(m_InMessage.HeaderBytes(), Message::k_HeaderSize),
                     [self](const asio::error_code& error, size_t) {
                         if (self->Failed(error))
                             return;
                         uint32_t length = self->m_InMessage.GetBodyLength();
                         // The peer chooses this length, so it is checked before any memory is set
                         // aside: 131,072 bytes pass, 131,073 close the socket.
                         if (length > k_MaxBodySize)
                         {
                             self->CloseSocket();
                             return;
                         }
                         self->m_InMessage.Body().assign(length, 0);
                         if (length == 0)
                             self->AddToIncomingMessageQueue();
                         else
                             self->ReadBody();
                     });
}

void connection::ReadBody()
{
    std::shared_ptr<connection> self = shared_from_this();
    // The asio buffer only points into this vector, which must not be resized until the read is
    // complete.
    std::vector<uint8_t>& body = m_InMessage.Body();
    asio::async_read(m_Socket, asio::buffer(body.data(), body.size()), [self](const asio::error_code& error, size_t) {
        if (!self->Failed(error))
            self->AddToIncomingMessageQueue();
    });
}

void connection::AddToIncomingMessageQueue()
{
    auto received = std::make_shared<owned_message>();
    received->remote = shared_from_this();
    // Copied out, because the next ReadHeader writes over m_InMessage.
    received->msg = m_InMessage;
    m_Incoming.push_back(received);
    ReadHeader();
}

void connection::WriteHeader()
{
    std::shared_ptr<connection> self = shared_from_this();
    // The handler keeps its own reference to the frame, so the bytes being written stay alive
    // whatever happens to the queue.
    std::shared_ptr<Message> front = m_Outgoing.front();
    if (!front)
        return;
    asio::async_write(m_Socket, asio::buffer(front->HeaderBytes(), Message::k_HeaderSize),
                      [self, front](const asio::error_code& error, size_t) {
                          if (self->Failed(error))
                              return;
                          if (front->Body().empty())
                              self->WriteNext();
                          else
                              self->WriteBody();
                      });
}

void connection::WriteBody()
{
    std::shared_ptr<connection> self = shared_from_this();
    std::shared_ptr<Message> front = m_Outgoing.front();
    asio::async_write(m_Socket, asio::buffer(front->Body().data(), front->Body().size()),
                      [self, front](const asio::error_code& error, size_t) {
                          if (!self->Failed(error))
                              self->WriteNext();
                      });
}

void connection::WriteNext()
{
    // The frame stays at the front until its last byte is written, which is what tells Send that a
    // write is running.
    m_Outgoing.pop_front();
    if (!m_Outgoing.empty())
        WriteHeader();
}
