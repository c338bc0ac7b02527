#pragma once
// A resource manager for tests: records every asynchronous request and answers only when
// the test says so, so a test decides the order in which downloads end.
#include <memory>
#include <string>
#include <vector>

#include "core/resources/IResourceManager.h"

namespace cv::test {

class RecordingResources : public IResourceManager {
public:
    struct Request {
        std::string Url;
        std::string Id;
        AssetKind Kind = AssetKind::Texture;
        std::vector<std::shared_ptr<ResourceItem>> Items;  // a bundle request's items
        std::shared_ptr<AssetSignal> Answer;
        std::shared_ptr<AssetMapSignal> BundleAnswer;
    };

    ResourceStorage& Storage() override { return _storage; }
    std::shared_ptr<AssetSignal> GetAsync(const std::string& id, AssetKind kind, bool, const std::shared_ptr<ProgressSignal>&,
                                          bool) override {
        return GetAsync(id, id, kind, true, false);
    }
    std::shared_ptr<Asset> GetAsyncFile(const std::string&) override { return nullptr; }
    std::shared_ptr<AssetSignal> GetAsync(const std::string& url, const std::string& id, AssetKind kind, bool,
                                          bool) override {
        auto answer = std::make_shared<AssetSignal>();
        Requests.push_back({url, id, kind, {}, answer, nullptr});
        return answer;
    }
    std::shared_ptr<Asset> Get(const std::string& id, std::string_view) override { return _storage.Get(id); }
    std::shared_ptr<AssetMapSignal> GetAsync(const std::string& url, const std::vector<std::shared_ptr<ResourceItem>>& items,
                                             bool, const std::shared_ptr<ProgressSignal>&, bool) override {
        auto answer = std::make_shared<AssetMapSignal>();
        Requests.push_back({url, "", AssetKind::Template, items, nullptr, answer});
        return answer;
    }
    void UnloadGameResources() override {}

    // Answers request i (an empty answer: what a failed download gives).
    void Answer(size_t i) {
        // Copies: an answer may start the next task, which adds requests.
        auto answer = Requests.at(i).Answer;
        auto bundleAnswer = Requests.at(i).BundleAnswer;
        if (answer) FireOnce(answer, std::shared_ptr<Asset>());
        if (bundleAnswer) FireOnce(bundleAnswer, std::make_shared<AssetMap>());
    }
    void AnswerAll() {
        for (size_t i = 0; i < Requests.size(); ++i) Answer(i);
    }

    std::vector<Request> Requests;

private:
    ResourceStorage _storage;
};

}  // namespace cv::test
