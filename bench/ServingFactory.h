#pragma once
// The web API of the benchmarks: every request is answered at once, inside Execute, with the
// one reply body set on the factory, so a load runs its whole path without a network.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Config.h"
#include "service/json/JsonConverterService.h"
#include "service/web/WebClientBase.h"
#include "service/web/WebClientFactory.h"

namespace cv::bench {

class ServedClient : public WebClientBase {
public:
    ServedClient(std::string url, std::shared_ptr<const std::vector<uint8_t>> body)
        : WebClientBase(std::move(url), {}), _body(std::move(body)) {
        _statusCode = 200;
    }
    void Execute() override { _onComplete.Raise(*this); }
    std::optional<std::string> ResponseText() const override { return std::string(_body->begin(), _body->end()); }
    std::shared_ptr<const std::vector<uint8_t>> ResponseBytes() const override { return _body; }
    void Dispose() override {}
    bool ReadsResultThroughConfig() const override { return true; }

private:
    std::shared_ptr<const std::vector<uint8_t>> _body;
};

class ServingFactory : public WebClientFactory {
public:
    // The factory, installed on first use as the web client factory, with the JSON converter
    // and an API address the requests are made for.
    static ServingFactory& Instance() {
        static std::shared_ptr<ServingFactory> factory = [] {
            Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
            Config::Instance().SetApiUrl("http://service.bench/api/");
            auto made = std::shared_ptr<ServingFactory>(new ServingFactory());
            SetInstance(made);
            return made;
        }();
        return *factory;
    }
    std::shared_ptr<IWebClient> Get(const std::string& url, std::any, bool, bool) override {
        return std::make_shared<ServedClient>(url, Body);
    }
    std::shared_ptr<IWebClient> Post(const std::string& url, WebRequestBody, std::any, bool, bool, bool) override {
        return std::make_shared<ServedClient>(url, Body);
    }
    void Serve(const std::string& text) { Body = std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end()); }
    std::string_view Text() const { return {reinterpret_cast<const char*>(Body->data()), Body->size()}; }

    std::shared_ptr<const std::vector<uint8_t>> Body;

private:
    ServingFactory() = default;
};

}  // namespace cv::bench
