// The album chooser of the upload and collect pages. The page sets window.albumChooser before this script:
//   verb:  the first screen's heading ("上传到 ：")
//   kinds: the album kinds offered, by name ("collection", "sales", "enterprise")
//   command(id, kind): the command for "ClientDataBrige" once the user confirms album id of that kind.
// Each kind has its number, its member of the album list answer, its name, the word of its create form, the
// first entry of its list and the texts under its name.
var albumKinds = {
    collection: {kind: 1, member: "collections", name: "我的收藏集", word: "收藏集", create: "+ 新建收藏集",
                 notes: ["收藏集的模型不能出售"]},
    sales: {kind: 2, member: "sales", name: "我的销售集", word: "销售集", create: "+ 新建销售集",
            notes: ["销售集的模型要求原创，可出售"]},
    enterprise: {kind: 3, member: "bizs", name: "企业收藏集", word: "企业集", create: "+ 新建企业收藏集",
                 notes: ["和你的团队共享模型，非团队成员无权浏览；", "只有团队负责人才能删除模型，其他人只能上传和下载；"]}
};
// Album names are the service's text: they are always set as text, never as markup.
var albumChooserMarkup =
    "<div id='kindScreen' class='screen page'><div id='verb' class='verb'></div><div id='kinds'></div></div>" +
    "<div id='albumScreen' class='screen page hidden'>" +
    "  <div class='list-head'><a id='backToKinds' class='back'><i class='fa fa-angle-left'></i> 返回</a>" +
    "  <span id='kindTitle' class='title'></span></div>" +
    "  <div id='albumsState' class='list-state hidden'><span id='albumsStateText'></span>" +
    "    <button id='retryAlbums' type='button' class='btn btn-default btn-sm hidden'>重试</button></div>" +
    "  <div id='albums' class='albums'></div></div>" +
    "<div id='createScreen' class='screen page hidden'>" +
    "  <div class='form-row'><label id='nameLabel' for='albumName'></label>" +
    "    <input id='albumName' class='form-control input-sm' type='text' maxlength='20' placeholder='请输入名称'></div>" +
    "  <div class='form-row'><label id='briefLabel' for='albumBrief'></label>" +
    "    <textarea id='albumBrief' class='form-control input-sm'></textarea></div>" +
    "  <div id='nameAlert' class='alert alert-danger hidden'><strong>错误！</strong>请输入合适的名称。</div>" +
    "  <button id='createButton' type='button' class='btn btn-primary btn-sm'>创建</button>" +
    "  <button id='createBack' type='button' class='btn btn-default btn-sm'>返回</button></div>" +
    "<div class='footer'><button id='ok' type='button' class='btn btn-primary btn-sm'>确定</button>" +
    "<button id='cancel' type='button' class='btn btn-default btn-sm'>取消</button></div>";

WebUi.ready(function () {
    $("body").html(albumChooserMarkup);
    var chooser = window.albumChooser;
    var current = null; // the kind whose albums are listed
    var chosen = 0;     // the marked album
    // Numbers what the page asked of the client: an answer that comes after the user has gone elsewhere
    // (返回, another kind, a newer list) is dropped.
    var asked = 0;

    function leave() {
        ++asked;
        $("#createButton").prop("disabled", false);
    }

    function show(screen) {
        $(".screen").addClass("hidden");
        $(screen).removeClass("hidden");
        $("#ok").prop("disabled", screen !== "#albumScreen" || chosen < 1);
    }

    function mark(id) {
        chosen = id;
        $("#albums .album").removeClass("chosen");
        $("#albums .album").filter(function () { return $(this).data("id") === id; }).addClass("chosen");
        $("#ok").prop("disabled", chosen < 1);
    }

    // The wait and the failure of a list stand where the list goes; 返回 and 取消 stay free meanwhile.
    function listState(text, failed) {
        $("#albumsStateText").text(text);
        $("#retryAlbums").toggleClass("hidden", !failed);
        $("#albumsState").toggleClass("hidden", text === "");
    }

    // reveal: an album id to scroll into sight once listed (the one just made, which comes last).
    function listAlbums(reveal) {
        var ask = ++asked;
        chosen = 0;
        $("#albums").empty();
        $("#kindTitle").text(current.name);
        show("#albumScreen");
        listState("loading...", false);
        WebUi.toClient({cmd: "GetUserAlbumNameList"}, function (answer) {
            if (ask !== asked)
                return;
            var lists = WebUi.parse(answer) || {};
            // A list that failed is no list: said as such, never as a kind without albums.
            if (!$.isArray(lists[current.member])) {
                listState("获取数据失败，请检查网络后重试。", true);
                return;
            }
            listState("", false);
            var albums = lists[current.member];
            var entries = [{id: 0, name: current.create}].concat(albums);
            $.each(entries, function (i, album) {
                var id = parseInt(album.id, 10) || 0;
                var button = $("<button type='button' class='btn btn-default btn-sm album'></button>");
                var text = id === 0 ? current.create : String(album.name);
                button.text(text);
                button.attr("title", text);
                button.data("id", id);
                button.click(function () {
                    if (id > 0)
                        mark(id);
                    else
                        openCreateForm();
                });
                $("#albums").append(button);
                if (reveal > 0 && id === reveal)
                    button[0].scrollIntoView({block: "nearest"});
            });
        });
    }

    function openCreateForm() {
        leave();
        $("#nameLabel").text(current.word + "名称：");
        $("#briefLabel").text(current.word + "简介：");
        $("#albumName").val("");
        $("#albumBrief").val("");
        $("#nameAlert").addClass("hidden");
        show("#createScreen");
    }

    function createAlbum() {
        var name = $.trim($("#albumName").val());
        var length = Array.from(name).length;
        if (length < 1 || length > 20) {
            $("#nameAlert").removeClass("hidden");
            return;
        }
        $("#nameAlert").addClass("hidden");
        // One press, one album: 创建 waits for the answer, 返回 leaves it behind.
        var ask = ++asked;
        $("#createButton").prop("disabled", true);
        WebUi.toClient({cmd: "UserCreateNewAlbum", albumType: current.kind, name: name}, function (answer) {
            if (ask !== asked)
                return;
            $("#createButton").prop("disabled", false);
            listAlbums(parseInt(answer, 10) || 0);
        });
    }

    $("#verb").text(chooser.verb);
    $.each(chooser.kinds, function (i, kindName) {
        var kind = albumKinds[kindName];
        var button = $("<button type='button' class='kind ui-corner-all'></button>");
        button.attr("id", "kind" + kind.kind);
        button.append($("<span class='name'></span>").text(kind.name));
        $.each(kind.notes, function (j, note) {
            button.append($("<span class='note'></span>").text(note));
        });
        button.click(function () {
            current = kind;
            listAlbums();
        });
        $("#kinds").append(button);
    });
    $("#backToKinds").click(function () {
        leave();
        show("#kindScreen");
    });
    $("#retryAlbums").click(function () { listAlbums(); });
    $("#createButton").click(createAlbum);
    $("#createBack").click(function () {
        leave();
        listAlbums();
    });
    $("#ok").click(function () {
        if (!current || chosen < 1)
            return;
        var command = chooser.command(chosen, current.kind);
        WebUi.toParent("CloseWidget", function () {
            WebUi.toClient(command);
        });
    });
    $("#cancel").click(function () { WebUi.toParent("CloseWidget"); });
    show("#kindScreen");
    $("body").addClass("ready");
});
