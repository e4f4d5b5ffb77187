// How the client's own pages talk to the client: over the web channel of their view, with the asynchronous
// form of each call. "ParentWidget" is the popup that shows the page (plain commands such as
// "CloseWidget"); "ClientDataBrige" is the client's data (JSON commands with "cmd"). A page shown anywhere
// else, or a call that fails, gets "" as its answer.
var WebUi = (function () {
    var parentWidget = null;
    var clientData = null;

    function call(object, text, done) {
        var answered = function (answer) {
            if (done)
                done(typeof answer === "string" ? answer : "");
        };
        if (!object) {
            answered("");
            return;
        }
        try {
            object.WebUIBridgeCall(text, answered);
        } catch (e) {
            answered("");
        }
    }

    return {
        // Runs start once the page and its channel are ready.
        ready: function (start) {
            $(function () {
                if (typeof qt === "undefined" || !qt.webChannelTransport || typeof QWebChannel === "undefined") {
                    start();
                    return;
                }
                new QWebChannel(qt.webChannelTransport, function (channel) {
                    parentWidget = channel.objects.ParentWidget || null;
                    clientData = channel.objects.ClientDataBrige || null;
                    start();
                });
            });
        },
        toParent: function (command, done) {
            call(parentWidget, command, done);
        },
        toClient: function (command, done) {
            call(clientData, JSON.stringify(command), done);
        },
        parse: function (text) {
            try {
                return JSON.parse(text);
            } catch (e) {
                return undefined;
            }
        }
    };
})();
