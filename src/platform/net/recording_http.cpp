/*
 * Notes each request before handing it to the wrapped client, and counts it as running until its
 * listener has handled a final event.
 */
#include "platform/net/recording_http.h"

namespace platform {

services::HttpListener RecordingHttp::counted(services::HttpListener listener) {
    ++inFlight_;
    return [this, listener = std::move(listener)](const services::HttpEvent& event) {
        // The count falls after the listener returns, so a request started inside it is counted
        // before this one drops out and the total does not dip to zero between.
        listener(event);
        if (event.phase != services::HttpEvent::Phase::Progress) --inFlight_;
    };
}

void RecordingHttp::get(const std::string& url, services::HttpListener listener) {
    requests_.push_back({"GET", url, 0});
    http_.get(url, counted(std::move(listener)));
}

void RecordingHttp::post(const std::string& url, std::string body, const services::HttpHeaders& headers,
                         services::HttpListener listener) {
    requests_.push_back({"POST", url, body.size()});
    http_.post(url, std::move(body), headers, counted(std::move(listener)));
}

void RecordingHttp::download(const std::string& url, const std::string& path, std::size_t maxBytes,
                             services::HttpListener listener) {
    requests_.push_back({"GET", url, 0});
    http_.download(url, path, maxBytes, counted(std::move(listener)));
}

}  // namespace platform
